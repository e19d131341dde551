#include "platform/os/Interaction.h"
#include "platform/os/ProcessState.h"

namespace kovra::os {
namespace {

class Refusing : public Interaction {
public:
    int message(const std::string& text, int, const std::string&) override
    {
        throw InteractionRefused("no user to answer: " + text);
    }
    std::optional<std::string> input(const std::string& prompt, const std::string&, const std::string&,
                                     bool) override
    {
        throw InteractionRefused("no user to answer: " + prompt);
    }
};

Refusing refusing;
Interaction* current = &refusing;

class Silent : public Progress {
public:
    void report(bool, const std::string&, bool) override {}
};

Silent silent;
Progress* currentProgress = &silent;

[[maybe_unused]] const bool registrado = [] {
    registerStateValue<Interaction*>("os::interaction", [] { return current; },
                                     [](Interaction* const& i) { current = i; });
    registerStateValue<Progress*>("os::progress", [] { return currentProgress; },
                                  [](Progress* const& p) { currentProgress = p; });
    return true;
}();

} // namespace

Interaction& interaction() { return *current; }
void setInteraction(Interaction* impl) { current = impl ? impl : &refusing; }

Progress& progress() { return *currentProgress; }
void setProgress(Progress* impl) { currentProgress = impl ? impl : &silent; }

} // namespace kovra::os
