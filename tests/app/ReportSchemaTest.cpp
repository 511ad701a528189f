/*
 * Checks that the JSON reports written from a real whole-extract check follow the schema file kept
 * in the docs folder, using a small JSON reader and validator defined here. JsonReader parses by
 * recursive descent, moving one cursor through a string_view. SchemaValidator walks a schema and a
 * value together, follows $ref into $defs, and gathers each failure as a "path: what" string.
 * SchemaProblems reads the schema file and a report and returns those strings. The first test
 * expects none for several kinds of extract, and the second edits a good report in one place at a
 * time to show that each break is found with its path.
 */
#include "app/report/ReportFormats.h"
#include "core/extract/ConversionRun.h"
#include "support/FixedClock.h"
#include "support/MakeExtract.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

namespace tbdm::app {
namespace {

// Just enough JSON to read the schema and a report: no network, no library.
struct Json {
    // A single struct holds any JSON value; type says which of the other fields carry it.
    enum class Type { Null, Boolean, Number, String, Array, Object } type = Type::Null;
    bool boolean = false;
    double number = 0;
    // Set by the reader when the number had no ".", "e" or "E", so that the "integer" type can
    // tell 2 from 2.0.
    bool integer = false;
    std::string text;
    std::vector<Json> items;
    // A std::map keeps member names unique and in name order, so the validator also visits a
    // schema's keywords in name order.
    std::map<std::string, Json> members;
};

class JsonReader {
public:
    // Only a view is kept, so the text must outlive the reader. SchemaProblems reads each document
    // within one full expression or from a live string.
    explicit JsonReader(std::string_view text)
        : m_text(text)
    {
    }

    // Reads one value, then rejects anything other than blanks after it.
    Json ReadDocument()
    {
        Json value = ReadValue();
        SkipBlanks();
        if (m_at != m_text.size())
            throw std::runtime_error("text after the value");
        return value;
    }

private:
    Json ReadValue()
    {
        SkipBlanks();
        Json value;
        if (Take('{')) {
            value.type = Json::Type::Object;
            // The closing brace is tested before each member, so "{}" is accepted, and every
            // member after the first needs a comma. A trailing comma fails at the Expect('"') that
            // follows.
            for (bool first = true; !Take('}'); first = false) {
                if (!first)
                    Expect(',');
                SkipBlanks();
                Expect('"');
                const std::string name = ReadStringRest();
                SkipBlanks();
                Expect(':');
                // emplace returns false when the name is already present, so a repeated member is
                // an error instead of being dropped in silence.
                if (!value.members.emplace(name, ReadValue()).second)
                    throw std::runtime_error("member twice: " + name);
                SkipBlanks();
            }
        } else if (Take('[')) {
            value.type = Json::Type::Array;
            // The comma operator skips blanks before each test for the closing bracket.
            for (bool first = true; !(SkipBlanks(), Take(']')); first = false) {
                if (!first)
                    Expect(',');
                value.items.push_back(ReadValue());
            }
        } else if (Take('"')) {
            value.type = Json::Type::String;
            value.text = ReadStringRest();
        } else if (TakeWord("true") || TakeWord("false")) {
            value.type = Json::Type::Boolean;
            // Both words end in "e". Only "true" has "u" before it ("false" has "s"), so the last
            // two characters tell which word was taken.
            value.boolean = m_text[m_at - 1] == 'e' && m_text[m_at - 2] == 'u';
        } else if (!TakeWord("null")) {
            ReadNumber(value);
        }
        return value;
    }

    void ReadNumber(Json& value)
    {
        const std::size_t start = m_at;
        // Takes the longest run of characters from the number set. For example, "1E-3" becomes
        // 0.001 and is not an integer, while "-1" is an integer.
        while (m_at < m_text.size()
            && std::string_view("+-0123456789.eE").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
        const std::string number(m_text.substr(start, m_at - start));
        if (number.empty())
            throw std::runtime_error("no value at " + std::to_string(start));
        value.type = Json::Type::Number;
        value.number = std::stod(number);
        value.integer = number.find_first_of(".eE") == std::string::npos;
    }

    // After the opening quote; control characters must be escaped, as JSON says.
    std::string ReadStringRest()
    {
        std::string text;
        while (true) {
            if (m_at >= m_text.size())
                throw std::runtime_error("unterminated string");
            const char c = m_text[m_at++];
            if (c == '"')
                return text;
            // The cast makes bytes of 0x80 and above count as large, so only real control
            // characters are rejected; other bytes are copied as they are.
            if (static_cast<unsigned char>(c) < 0x20)
                throw std::runtime_error("control character in a string");
            if (c != '\\') {
                text += c;
                continue;
            }
            // at() throws if the backslash is the last character of the text.
            const char escaped = m_text.at(m_at++);
            const std::string_view simple = "\"\\/bfnrt";
            const std::string_view meaning = "\"\\/\b\f\n\r\t";
            // The two strings pair up by position; for example, 'n' at index 5 maps to the newline
            // at index 5.
            if (const std::size_t at = simple.find(escaped); at != std::string_view::npos) {
                text += meaning[at];
            } else if (escaped == 'u') {
                const unsigned code
                    = static_cast<unsigned>(std::stoul(std::string(m_text.substr(m_at, 4)), nullptr, 16));
                m_at += 4;
                if (code >= 0x80)
                    throw std::runtime_error("only ASCII escapes are read here");
                text += static_cast<char>(code);
            } else {
                throw std::runtime_error("bad escape");
            }
        }
    }

    void SkipBlanks()
    {
        while (
            m_at < m_text.size() && std::string_view(" \t\r\n").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
    }
    bool Take(char c)
    {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool TakeWord(std::string_view word)
    {
        // substr stops at the end of the text, so a word longer than what is left simply fails to
        // match.
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }
    void Expect(char c)
    {
        // Blanks before the expected character are skipped, so callers need not skip them.
        SkipBlanks();
        if (!Take(c))
            throw std::runtime_error(std::string("expected ") + c + " at " + std::to_string(m_at));
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

bool HasType(const Json& value, const std::string& type)
{
    using T = Json::Type;
    // "integer" matches only numbers the reader marked as integers, while "number" matches every
    // number, integers included.
    return (type == "null" && value.type == T::Null) || (type == "boolean" && value.type == T::Boolean)
        || (type == "number" && value.type == T::Number)
        || (type == "integer" && value.type == T::Number && value.integer)
        || (type == "string" && value.type == T::String) || (type == "array" && value.type == T::Array)
        || (type == "object" && value.type == T::Object);
}

bool Equal(const Json& a, const Json& b)
{
    // Compares the scalar fields only, which is enough for the string enums the schema lists.
    return a.type == b.type && a.text == b.text && a.number == b.number && a.boolean == b.boolean;
}

// The keywords the report's schema uses; any other keyword fails, so that the schema cannot
// silently ask for more than this checks. Problems are collected as "path: what".
class SchemaValidator {
public:
    explicit SchemaValidator(const Json& root)
        : m_root(root)
    {
    }

    // Visits each keyword of the schema object. $ref checks the same value at the same path
    // against the referenced definition. type, enum and minimum apply to any value, object
    // keywords are checked only on objects, and items only on arrays. On any other kind of value,
    // annotations, object keywords and items pass, while any other keyword is recorded as a
    // problem.
    void Validate(const Json& schema, const Json& value, const std::string& path)
    {
        for (const auto& [keyword, rule] : schema.members) {
            if (keyword == "$ref") {
                Validate(Resolve(rule.text), value, path);
            } else if (keyword == "type") {
                // A rule given as an array of type names passes when any one of them matches.
                const auto matches = [&](const Json& type) { return HasType(value, type.text); };
                const bool ok = rule.type == Json::Type::Array
                    ? std::any_of(rule.items.begin(), rule.items.end(), matches)
                    : matches(rule);
                Check(ok, path, "wrong type");
            } else if (keyword == "enum") {
                Check(std::any_of(rule.items.begin(), rule.items.end(),
                          [&](const Json& e) { return Equal(e, value); }),
                    path, "not one of the enum");
            } else if (keyword == "minimum") {
                // minimum constrains only numbers; values of other types pass it.
                Check(value.type != Json::Type::Number || value.number >= rule.number, path,
                    "below the minimum");
            } else if (value.type == Json::Type::Object) {
                ValidateObjectKeyword(keyword, rule, schema, value, path);
            } else if (keyword == "items" && value.type == Json::Type::Array) {
                for (std::size_t i = 0; i < value.items.size(); ++i)
                    Validate(rule, value.items[i], path + "[" + std::to_string(i) + "]");
            } else if (!IsAnnotationOrObjectKeyword(keyword) && keyword != "items") {
                Check(false, path, "keyword not known to this validator: " + keyword);
            }
        }
    }

    // Read by the caller after Validate; it stays empty when every check passed.
    std::vector<std::string> problems;

private:
    void ValidateObjectKeyword(const std::string& keyword, const Json& rule, const Json& schema,
        const Json& value, const std::string& path)
    {
        if (keyword == "required") {
            // Each listed name must be a member; for example, removing "valid" gives "$: missing
            // valid".
            for (const Json& name : rule.items)
                Check(value.members.count(name.text) == 1, path, "missing " + name.text);
        } else if (keyword == "properties") {
            // Only members that are present are checked against their own schemas; required deals
            // with absent ones.
            for (const auto& [name, member] : value.members) {
                if (const auto found = rule.members.find(name); found != rule.members.end())
                    Validate(found->second, member, path + "." + name);
            }
        } else if (keyword == "additionalProperties") {
            // Looks up the sibling "properties" in the same schema and checks only members not
            // listed there: false makes each one a problem, and a schema is applied to each.
            const auto properties = schema.members.find("properties");
            for (const auto& [name, member] : value.members) {
                if (properties != schema.members.end() && properties->second.members.count(name) == 1)
                    continue;
                if (rule.type == Json::Type::Boolean)
                    Check(rule.boolean, path, "unexpected member " + name);
                else
                    Validate(rule, member, path + "." + name);
            }
        } else if (keyword == "propertyNames") {
            // Each member name is wrapped as a JSON string and validated, with the path extended
            // by " name " and the name, as in "$.stats.byKind name odd".
            for (const auto& [name, member] : value.members) {
                Json nameValue;
                nameValue.type = Json::Type::String;
                nameValue.text = name;
                Validate(rule, nameValue, path + " name " + name);
            }
        } else if (!IsAnnotationOrObjectKeyword(keyword) && keyword != "items") {
            Check(false, path, "keyword not known to this validator: " + keyword);
        }
    }

    static bool IsAnnotationOrObjectKeyword(const std::string& keyword)
    {
        for (const char* known : {"$schema", "$id", "title", "description", "$defs", "required", "properties",
                 "additionalProperties", "propertyNames"}) {
            if (keyword == known)
                return true;
        }
        return false;
    }

    const Json& Resolve(const std::string& reference)
    {
        // Only local references of the form "#/$defs/name" are followed, and at() throws if $defs
        // or the name is absent.
        const std::string prefix = "#/$defs/";
        if (!reference.starts_with(prefix))
            throw std::runtime_error("reference not known to this validator: " + reference);
        return m_root.members.at("$defs").members.at(reference.substr(prefix.size()));
    }

    void Check(bool ok, const std::string& path, const std::string& what)
    {
        if (!ok)
            problems.push_back(path + ": " + what);
    }

    // A reference to the schema root, so the validator must not outlive it; in SchemaProblems both
    // are locals.
    const Json& m_root;
};

std::vector<std::string> SchemaProblems(const std::string& reportJson)
{
    const Json schema
        = JsonReader(tbdm::test::ReadFileBytes(TBDM_DOCS_DIR "/verify-report.schema.json")).ReadDocument();
    const Json report = JsonReader(reportJson).ReadDocument();
    SchemaValidator validator(schema);
    // The root path is "$", so problems read like "$.problems[0].kind: not one of the enum".
    validator.Validate(schema, report, "$");
    return validator.problems;
}

std::string RealReportJson(const std::string& path, const std::string& bytes)
{
    tbdm::test::WriteFileBytes(path, bytes);
    FixedClock clock(2016);
    ConversionObserver quiet;
    return ReportAsJson(CheckWholeExtract(path, quiet, {RegionalSettings{}, clock}, 2));
}

TEST(ReportSchema, RealReportsFollowTheSchemaInDocs)
{
    tbdm::test::TempDir dir;
    const std::string path = dir.File("extract.txt");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cases cover values with problems, including bytes above 0x7F, a clean extract, a 1099-B
    // extract, a KEY line the check rejects, and a FORM line with a name that is not a form.
    const Case cases[] = {
        {"values, partial",
            tbdm::test::MakeExtract("W-2G", {7, 10, 13},
                {{"maybe", "12-34567",
                     "\xA3"
                     "1\t"},
                    {"Y", "", "1"}, {"\x81", "1", "\"q\""}})},
        {"clean", tbdm::test::MakeExtract("W-2G", {7}, {{"Y"}})},
        {"totals per client",
            tbdm::test::MakeExtract(
                "1099-B", {22, 23, 47}, {{"-1.5", "1E-3", "A"}, {"2", "0.0001", "B"}, {"x", "", "A"}})},
        {"structure", "FORM W-2G\r\nKEY 1\r\n"},
        {"form", "FORM \xE9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string json = RealReportJson(path, c.bytes);
        // On failure the report itself is printed beside the problems.
        EXPECT_EQ(SchemaProblems(json), std::vector<std::string>()) << json;
    }
}

TEST(ReportSchema, TheValidatorFindsWhatBreaksTheSchema)
{
    tbdm::test::TempDir dir;
    const std::string json
        = RealReportJson(dir.File("extract.txt"), tbdm::test::MakeExtract("W-2G", {7}, {{"maybe"}, {"Y"}}));
    // Replaces the first match only. If the fragment is missing, find returns npos and replace
    // throws, so a stale fragment fails the test rather than leaving the report unchanged.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = json;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each edit breaks one rule and must give exactly that one problem, with its path.
    EXPECT_EQ(SchemaProblems(replaced("\"kind\": \"invalid-indicator\"", "\"kind\": \"invalid-thing\"")),
        std::vector<std::string>{"$.problems[0].kind: not one of the enum"});
    EXPECT_EQ(SchemaProblems(replaced("\"record\": 1", "\"record\": 0")),
        std::vector<std::string>{"$.problems[0].record: below the minimum"});
    // 0 is a number, so the boolean member fails on its type.
    EXPECT_EQ(SchemaProblems(replaced("\"partial\": false", "\"partial\": 0")),
        std::vector<std::string>{"$.partial: wrong type"});
    // The trailing comma is removed as well, so the text stays valid JSON and only the missing
    // member is reported.
    EXPECT_EQ(
        SchemaProblems(replaced("\"valid\": false,", "")), std::vector<std::string>{"$: missing valid"});
    EXPECT_EQ(
        SchemaProblems(replaced("{\"invalid-indicator\": 1}", "{\"invalid-indicator\": 1, \"odd\": 1}")),
        std::vector<std::string>{"$.stats.byKind name odd: not one of the enum"});
}

} // namespace
} // namespace tbdm::app
