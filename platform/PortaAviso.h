#pragma once
// The prompt port: the message boxes of the program. The window shows them
// as dialogs, the terminal program prints them, tests record them.
#include <QString>

namespace qv {

class PortaAviso {
public:
    virtual ~PortaAviso() = default;
    // Plain message box: no icon, one OK button, the application title as caption.
    virtual void Mensagem(const QString &texto) = 0;
    // Error box: error icon, one OK button.
    virtual void Erro(const QString &texto) = 0;
    // Question with Yes and No; true only for Yes. Closing the box is No.
    virtual bool Confirma(const QString &legenda, const QString &texto, const QString &rotuloSim,
                          const QString &rotuloNao, bool padraoNao) = 0;
};

} // namespace qv
