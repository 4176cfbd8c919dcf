// quorvane: the window program. The command line is read by the window when
// it is first shown (/DIR=, /EXE=AUTO).
#include "AvisoJanela.h"
#include "Principal.h"
#include "platform/Processo.h"
#include <QApplication>
#include <QIcon>

int main(int argc, char **argv) {
    qv::ProtegeProcesso();
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(Imagens);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/imagens/Icon_1.png")));
    QApplication::setApplicationName(qv::TituloAplicacao);
    qv::TFrmPrincipal FrmPrincipal;
    FrmPrincipal.show();
    // Closing the main window, by hand or at the end of an automatic run,
    // ends the loop and the program.
    return app.exec();
}
