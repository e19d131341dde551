#pragma once
// How plain code (engines, data access, batch modes) asks the user something,
// and how it reports the progress of a long process.
//
// The windows layer installs an implementation that shows the program's own
// message and input boxes; tests install a scripted one; batch modes keep the
// default, which refuses every question by throwing InteractionRefused, so a
// process that would need a user never runs half-way without one.
//
// Progress is the same arrangement: the windows layer installs the progress
// window; batch runs and command-line tools keep the default, which shows
// nothing (progress is never a question, so nothing is refused).
#include <optional>
#include <stdexcept>
#include <string>

namespace kovra::os {

class InteractionRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Interaction {
public:
    virtual ~Interaction() = default;
    // Message box with the usual style codes (buttons style & 7, icon style & 0x70,
    // default button style & 0x300). Answers 1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No.
    virtual int message(const std::string& text, int style, const std::string& title) = 0;
    // Input box; nothing when cancelled.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultValue, bool password) = 0;
};

// The installed implementation (never null: the refusing one by default).
Interaction& interaction();
// Installs impl (not owned); nullptr restores the refusing default.
void setInteraction(Interaction* impl);

class Progress {
public:
    virtual ~Progress() = default;
    // The progress line of a long process: (true, first text, false) opens it,
    // (true, text, true) rewrites it, (false, last text, true) closes it.
    // Closing a line that is not open does nothing.
    virtual void report(bool show, const std::string& text, bool alreadyOpen) = 0;
};

// The installed implementation (never null: the silent one by default).
Progress& progress();
// Installs impl (not owned); nullptr restores the silent default.
void setProgress(Progress* impl);

} // namespace kovra::os
