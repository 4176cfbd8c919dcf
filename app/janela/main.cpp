// quorvane: the window program. The command line is read by the window when
// it is first shown (/DIR=, /EXE=AUTO, /RETOMA).
#include "AvisoJanela.h"
#include "Principal.h"
#include "Tela.h"
#include "common/Traducoes.h"
#include "platform/Processo.h"
#include "platform/Sinais.h"
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <optional>

int main(int argc, char **argv) {
    qv::ProtegeProcesso();
    qv::SinaisNumaLinhaPropria();
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    // Answered before any display is looked for: a terminal without one,
    // and the build making the manual page, ask for them too.
    for (const QString &a : argumentos) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(qv::AjudaJanela().toLocal8Bit(), stdout);
            return 0;
        }
        if (a == QLatin1String("--version")) {
            std::fputs("quorvane " QUORVANE_VERSAO "\n", stdout);
            return 0;
        }
    }
    const QString motivo = qv::MotivoSemTela(qv::AmbienteDoProcesso(argc, argv));
    if (!motivo.isEmpty()) {
        std::fputs(qv::AvisoSemTela(motivo, argumentos).toLocal8Bit().append('\n'), stderr);
        return 2;
    }
    std::optional<qv::VigiaTela> vigia(std::in_place, argumentos);
    QApplication app(argc, argv);
    qv::InstalaTraducoes();
    const qv::FimSemInterrupcao fim;
    vigia.reset();

    Q_INIT_RESOURCE(Imagens);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/imagens/Icon_1.png")));
    QApplication::setApplicationName(qv::TituloAplicacao);
    qv::TFrmPrincipal FrmPrincipal;
    FrmPrincipal.show();
    // Closing the main window, by hand or at the end of an automatic run,
    // ends the loop and the program; an automatic run sets the status.
    app.exec();
    return FrmPrincipal.CodigoSaida();
}
