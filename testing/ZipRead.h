#pragma once
// One member of a zip file (an .xlsx), read with libzip.
#include <filesystem>
#include <string>
#include <zip.h>

namespace kovra::report::testing {

inline std::string zipMember(const std::filesystem::path& file, const char* member)
{
    int err = 0;
    zip_t* z = zip_open(file.string().c_str(), ZIP_RDONLY, &err);
    if (!z) return {};
    std::string out;
    if (zip_file_t* f = zip_fopen(z, member, 0)) {
        char buf[8192];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
        zip_fclose(f);
    }
    zip_close(z);
    return out;
}

} // namespace kovra::report::testing
