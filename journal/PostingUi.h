#pragma once
// PostingUi: everything the posting engine asks a person.
//
// The engine never shows a window itself. The window layer installs an
// implementation that shows each request through the modal runner; batch
// runs and administration commands keep the default, which refuses to ask
// (ErrorDiario), so a process that cannot ask never posts as if someone had
// answered. Requests are made before the engine opens its transaction: no
// window waits while the journal is locked.
#include <string>

namespace kovra {

class PostingUi {
public:
    virtual ~PostingUi() = default;
    // A message box of the program: the text, the usual style code (36 and
    // 68 Yes/No, 292 and 324 Yes/No with No as default, 0 and 64
    // information, 16 stop) and the title (empty: the program's). Answers
    // 6 Yes, 7 No, 1 OK.
    virtual int Pregunta(const std::string& texto, int estilo, const std::string& titulo) = 0;
};

// Refuses every request: the batch implementation.
class PostingUiSinPersona : public PostingUi {
public:
    int Pregunta(const std::string& texto, int estilo, const std::string& titulo) override;
};

// The installed implementation (the refusing one until the window layer or a
// test installs another). Not owned; nullptr restores the default.
PostingUi& postingUi();
void setPostingUi(PostingUi* ui);

} // namespace kovra
