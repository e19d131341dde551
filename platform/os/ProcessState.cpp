#include "platform/os/ProcessState.h"

#include <algorithm>
#include <mutex>

namespace kovra::os {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<const StatePart>> parts;
};

Registry& registry()
{
    static Registry r;
    return r;
}

std::vector<std::shared_ptr<const StatePart>> parts()
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.parts;
}

} // namespace

namespace state_detail {

std::string quoted(const std::string& s)
{
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') r += '\\';
        if (c == '\n')
            r += "\\n";
        else
            r += c;
    }
    return r + "\"";
}

} // namespace state_detail

void registerStatePart(StatePart part)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto shared = std::make_shared<const StatePart>(std::move(part));
    for (auto& p : r.parts)
        if (p->name == shared->name) {
            p = shared;
            return;
        }
    r.parts.push_back(std::move(shared));
}

std::vector<std::string> statePartNames()
{
    std::vector<std::string> r;
    for (const auto& p : parts()) r.push_back(p->name);
    return r;
}

StateSnapshot StateSnapshot::take(const std::vector<std::string>& names)
{
    StateSnapshot s;
    for (const auto& p : parts()) {
        if (!names.empty() && std::find(names.begin(), names.end(), p->name) == names.end()) continue;
        s.saved_.push_back({p, p->take()});
    }
    return s;
}

StateSnapshot StateSnapshot::takeAllBut(const std::vector<std::string>& names)
{
    StateSnapshot s;
    for (const auto& p : parts())
        if (std::find(names.begin(), names.end(), p->name) == names.end()) s.saved_.push_back({p, p->take()});
    return s;
}

void StateSnapshot::restore() const
{
    for (const auto& s : saved_) s.part->put(s.value);
}

std::vector<std::string> StateSnapshot::differences() const
{
    std::vector<std::string> r;
    for (const auto& s : saved_) {
        const StatePicture antes = s.part->picture(s.value);
        const StatePicture ahora = s.part->picture(s.part->take());
        const std::size_t n = std::max(antes.size(), ahora.size());
        for (std::size_t i = 0; i < n; ++i) {
            const std::string campo = i < antes.size() ? antes[i].first : ahora[i].first;
            const std::string a = i < antes.size() ? antes[i].second : "(absent)";
            const std::string b = i < ahora.size() ? ahora[i].second : "(absent)";
            if (a != b) r.push_back(s.part->name + ": " + campo + ": " + a + " -> " + b);
        }
    }
    return r;
}

} // namespace kovra::os
