// Draws the window as it stands after one run started by its Execute
// button, for the picture in the README:
//   captura_janela IMAGEM.png [the program's switches: /DIR=...]
// Run it under a display (xvfb-run). The boxes of the run are printed on
// standard error instead of waiting for an answer (questions answer No).
// Under a window manager the picture takes the frame it drew as well.
#include "app/janela/Principal.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTextStream>
#include <QWindow>
#include <cstdio>

namespace {

class AvisoImpresso final : public qv::PortaAviso {
public:
    void Mensagem(const QString &texto) override { Escreve(QStringLiteral("message"), texto); }
    void Erro(const QString &texto) override { Escreve(QStringLiteral("error"), texto); }
    bool Confirma(const QString &legenda, const QString &texto, const QString &, const QString &, bool) override {
        Escreve(QStringLiteral("question ") + legenda, texto);
        return false;
    }

private:
    static void Escreve(const QString &tipo, const QString &texto) {
        QTextStream(stderr) << "[" << tipo << "] " << texto << "\n";
    }
};

void Espera(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QStringList argumentos = app.arguments().mid(1);
    if (argumentos.isEmpty()) {
        std::fputs("usage: captura_janela IMAGE.png [/DIR=...]\n", stderr);
        return 2;
    }
    const QString imagem = argumentos.takeFirst();
    AvisoImpresso aviso;
    qv::DependenciasJanela d;
    d.Aviso = &aviso;
    d.Argumentos = argumentos;
    d.Config = qv::Configuracoes::Carrega(QStringLiteral(QUORVANE_INI));
    qv::TFrmPrincipal janela(std::move(d));
    janela.show();
    Espera(300);
    janela.btnExecutar->click();
    Espera(300);
    // The native window knows the frame; the widget only after a move.
    const QRect moldura = janela.windowHandle()->frameGeometry();
    QTextStream(stderr) << "window " << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x"
                        << moldura.height() << " on screen " << janela.screen()->geometry().width() << "x"
                        << janela.screen()->geometry().height() << ", caption \"" << janela.windowTitle() << "\"\n";
    // What is on the screen there, frame included; the widget alone when
    // there is no frame to take.
    const QPixmap figura =
        moldura.size() == janela.size()
            ? janela.grab()
            : janela.screen()->grabWindow(0, moldura.x(), moldura.y(), moldura.width(), moldura.height());
    if (!figura.save(imagem)) {
        std::fputs("the picture could not be written\n", stderr);
        return 1;
    }
    return 0;
}
