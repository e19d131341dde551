#pragma once
// The workstation and its user, as the program names them in work tables,
// logs and the login window.
#include <string>
#include <string_view>

namespace kovra::os {

// The computer's name as the system gives it, without a network domain
// ("pc07" of "pc07.office.lan"); empty when the system call fails.
std::string computerName();
// The name of the operating-system user the program runs as; empty when the
// system knows none.
std::string userName();
// The suffix of per-workstation work tables: the name in upper case reduced to
// the letters A-Z and the digits 0-9 ("pc-07.b" gives "PC07B").
std::string workstationSuffix(std::string_view computerName);
// The same for this computer.
std::string workstationSuffix();

} // namespace kovra::os
