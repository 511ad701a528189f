#pragma once

#include <functional>
#include <string>

namespace tbdm::test {

// Runs action in a child process as the unprivileged user "nobody" when the tests run as
// root (as CI does), so that permission failures are real rather than skipped; as anyone
// else it simply runs in a child as that user. Returns what the action returned.
std::string RunAsUnprivilegedUser(const std::function<std::string()>& action);

} // namespace tbdm::test
