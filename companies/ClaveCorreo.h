#pragma once
// The password of a company's mail account. It is a secret of the
// installation, kept as the database password is: in a file readable by its
// owner only (permissions 0600, in a folder 0700) beside the data, one file
// per company, never in the companies database. The company row's column
// Emp_PassMail stays empty, so no listing, export or copy of company rows
// carries it, and the company record never reads it.
#include <cstdint>
#include <optional>
#include <string>

namespace kovra::companies {

// Writes the password (an empty one removes it) and empties the column.
void GrabaClaveCorreo(std::int32_t codigo, const std::string& clave);
// The password; nothing when there is none. std::runtime_error when its file
// can be read by other users.
std::optional<std::string> LeeClaveCorreo(std::int32_t codigo);
// Removes the password of a deleted company.
void BorraClaveCorreo(std::int32_t codigo);

} // namespace kovra::companies
