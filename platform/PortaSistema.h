#pragma once
// The system port: the few services of the operating system a run uses, so
// tests need not sleep for real nor start an editor.
#include <QDateTime>
#include <QString>

namespace qv {

class PortaSistema {
public:
    virtual ~PortaSistema() = default;
    virtual void Dorme(int milissegundos) = 0;
    virtual QDateTime Agora() const = 0;         // local date and time
    virtual QString CaminhoPrograma() const = 0; // full path of the program file
    // Opens a file in the text editor without waiting; false when it could
    // not be started. Never goes through a shell.
    virtual bool AbreNoEditor(const QString &caminho) = 0;
};

// The real services: a sleep that a stop request cuts short, the local
// clock, the application's file path, and $VISUAL / $EDITOR / xdg-open
// started directly.
class SistemaReal final : public PortaSistema {
public:
    void Dorme(int milissegundos) override;
    QDateTime Agora() const override;
    QString CaminhoPrograma() const override;
    bool AbreNoEditor(const QString &caminho) override;
};

} // namespace qv
