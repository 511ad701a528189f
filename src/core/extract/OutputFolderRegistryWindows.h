#pragma once

#include "core/extract/OutputFolderRegistry.h"

#include <memory>

namespace tbdm {

// The per-user registry under another root key (an HKEY), such as a test's own.
std::unique_ptr<OutputFolderRegistry> MakeRegistryUnder(void* userRoot);

} // namespace tbdm
