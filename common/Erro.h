#pragma once
// Every failure of the program is an exception carrying the message the user
// is to read; the runner's trap is the one place that turns a statement's
// failure into a log line.
#include <QString>
#include <exception>

namespace qv {

class Erro : public std::exception {
public:
    explicit Erro(QString mensagem) : mensagem_(std::move(mensagem)), utf8_(mensagem_.toUtf8()) {}
    const QString &Mensagem() const noexcept { return mensagem_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString mensagem_;
    QByteArray utf8_;
};

// What a caught exception has to say: the program's own message as written,
// anything else (the standard library's, Qt's) as its what() in the local
// encoding.
inline QString MensagemDe(const std::exception &x) {
    if (const auto *e = dynamic_cast<const Erro *>(&x)) return e->Mensagem();
    return QString::fromLocal8Bit(x.what());
}

} // namespace qv
