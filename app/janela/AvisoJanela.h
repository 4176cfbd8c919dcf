#pragma once
// The prompt port as the window shows it: modal message boxes over the main
// window.
#include "platform/PortaAviso.h"
#include <QPointer>
#include <QWidget>

namespace qv {

// Caption of the plain and error boxes, and the application's name.
inline const QString TituloAplicacao = QStringLiteral("Quorvane");

class AvisoJanela final : public PortaAviso {
public:
    explicit AvisoJanela(QWidget *pai = nullptr) : pai_(pai) {}

    void Mensagem(const QString &texto) override;
    void Erro(const QString &texto) override;
    bool Confirma(const QString &legenda, const QString &texto, const QString &rotuloSim, const QString &rotuloNao,
                  bool padraoNao) override;

private:
    QPointer<QWidget> pai_;
};

} // namespace qv
