/*
 * Decides whether a file is ASCII, UTF-8 or neither by feeding it in blocks to Utf8Scan, which
 * keeps the start of a sequence cut by a block's end in m_open and completes it from the next
 * block before scanning on.
 */
#include "core/csv/Utf8Scan.h"

#include "core/csv/CsvMessages.h"
#include "core/csv/Utf8.h"
#include "core/io/SystemErrors.h"
#include "core/messages/UserError.h"
#include "core/text/ByteMasks.h"

#include <cerrno>

namespace tbdm {

std::string_view Utf8Scan::CompleteOpenSequence(std::string_view block)
{
    const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(m_open.front()));
    // If the next block is still too short, its bytes wait in m_open and the whole block is used
    // up.
    const std::size_t taken = std::min(length - m_open.size(), block.size());
    m_open.append(block.substr(0, taken));
    if (m_open.size() == length) {
        std::size_t pos = 0;
        m_valid = DecodeUtf8(m_open, pos).has_value();
        m_open.clear();
    }
    return block.substr(taken);
}

void Utf8Scan::Feed(std::string_view block)
{
    if (m_valid && !m_open.empty())
        block = CompleteOpenSequence(block);
    std::size_t pos = 0;
    while (m_valid && pos < block.size()) {
        // A payee list is nearly all ASCII: sixteen bytes at a time.
        pos += AsciiRun(block.data() + pos, block.size() - pos);
        if (pos == block.size())
            continue;
        m_ascii = false;
        if (DecodeUtf8(block, pos))
            continue;
        const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(block[pos]));
        // A failing sequence stays valid only if its lead byte claims more bytes than the block
        // has left; those bytes are kept to be finished and decoded later.
        m_valid = length != 0 && pos + length > block.size();
        if (m_valid)
            m_open.assign(block.substr(pos));
        return;
    }
}

std::optional<FileText> ScanFileText(std::FILE* file, std::string& block, const Text& trailer)
{
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return std::nullopt;
    Utf8Scan scan;
    std::size_t read = 0;
    do {
        read = std::fread(block.data(), 1, block.size(), file);
        scan.Feed(std::string_view(block.data(), read));
    } while (read == block.size() && scan.ValidSoFar());
    if (std::ferror(file))
        throw UserError(CannotReadMessage(SystemErrorText(errno), trailer));
    std::rewind(file);
    if (!scan.ValidAtEnd())
        return FileText::NotUtf8;
    return scan.AsciiSoFar() ? FileText::Ascii : FileText::Utf8;
}

} // namespace tbdm
