// The window program without a screen: what decides it, the line it
// prints, the program itself started without a display, and a display that
// goes away in the middle of a run.
#include "app/janela/Tela.h"
#include "tests/support/Arquivos.h"
#include "tests/support/Firebird.h"
#include "tests/support/Traducao.h"
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace qv;

namespace {

struct CasoTela {
    const char *plataforma, *display, *wayland;
    bool tela; // a window may be tried
};
void PrintTo(const CasoTela &c, std::ostream *os) {
    *os << "platform '" << c.plataforma << "' DISPLAY '" << c.display << "' WAYLAND_DISPLAY '" << c.wayland << "'";
}

class HaTela : public ::testing::TestWithParam<CasoTela> {};

TEST_P(HaTela, MotivoSoQuandoNenhumaPlataformaPodeComecar) {
    const CasoTela &c = GetParam();
    const QString motivo =
        MotivoSemTela({QString::fromUtf8(c.plataforma), QString::fromUtf8(c.display), QString::fromUtf8(c.wayland)});
    EXPECT_EQ(motivo.isEmpty(), c.tela) << motivo.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Janela, HaTela,
                         ::testing::Values(CasoTela{"", "", "", false}, CasoTela{"", " ", "", false},
                                           CasoTela{"", ":0", "", true}, CasoTela{"", "", "wayland-0", true},
                                           CasoTela{"xcb", "", "", false}, CasoTela{"xcb", "", "wayland-0", false},
                                           CasoTela{"xcb", ":1", "", true}, CasoTela{"wayland", ":1", "", false},
                                           CasoTela{"wayland-egl", "", "wayland-1", true},
                                           // Qt tries a list in its order; one that can start is enough.
                                           CasoTela{"wayland;xcb", ":1", "", true},
                                           // Platforms that draw without a display.
                                           CasoTela{"offscreen", "", "", true},
                                           CasoTela{"vnc:size=800x600", "", "", true},
                                           CasoTela{"minimal", "", "", true}));

TEST(Tela, AvisoNomeiaOProgramaDeTerminalComAsMesmasChaves) {
    const QString aviso =
        AvisoSemTela(QStringLiteral("no DISPLAY"), {QStringLiteral("/DIR=/srv/loja 2"), QStringLiteral("/EXE=AUTO"),
                                                    QStringLiteral("/retoma"), QStringLiteral("/DIR=it's")});
    EXPECT_FALSE(aviso.contains(QLatin1Char('\n')));
    EXPECT_TRUE(aviso.contains(QStringLiteral("(no DISPLAY)"))) << aviso.toStdString();
    EXPECT_TRUE(
        aviso.endsWith(QStringLiteral("quorvane-cli executa '/DIR=/srv/loja 2' /EXE=AUTO --retoma '/DIR=it'\\''s'")))
        << aviso.toStdString();
}

// The program itself, as a technician on a server would start it.
struct CasoSemTela {
    const char *nome;
    const char *display; // "" leaves DISPLAY out
    const char *causa;   // in the line printed
};
void PrintTo(const CasoSemTela &c, std::ostream *os) { *os << c.nome; }

class ProgramaSemTela : public ::testing::TestWithParam<CasoSemTela> {};

TEST_P(ProgramaSemTela, UmaLinhaEStatusDois) {
    const CasoSemTela &c = GetParam();
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) amb.remove(QString::fromLatin1(v));
    if (*c.display) amb.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(c.display));
    QTemporaryDir vazio;
    QProcess p;
    p.setProcessEnvironment(amb);
    p.setWorkingDirectory(vazio.path());
    p.start(QStringLiteral(QUORVANE_PROGRAMA), {QStringLiteral("/DIR=") + vazio.path(), QStringLiteral("/EXE=AUTO")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    const QString erros = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(erros.count(QLatin1Char('\n')), 1) << erros.toStdString();
    // Qt's own words come as Qt wrote them.
    EXPECT_TRUE(erros.contains(teste::NoIdiomaDoPrograma("Tela", c.causa))) << erros.toStdString();
    EXPECT_TRUE(
        erros.contains(QStringLiteral("quorvane-cli executa /DIR=") + vazio.path() + QStringLiteral(" /EXE=AUTO")))
        << erros.toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Janela, ProgramaSemTela,
                         ::testing::Values(CasoSemTela{"semDisplay", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                                           // Named, but no X server answers there.
                                           CasoSemTela{"displayMorto", ":93517", "could not connect to display"}));

// Help and version are answered without a display, as on a server's
// terminal and in the build that makes the manual page from them.
TEST(Tela, AjudaEVersaoSemDisplayNemConexao) {
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) amb.remove(QString::fromLatin1(v));
    QTemporaryDir vazio;
    const std::pair<QStringList, QString> casos[] = {
        {{QStringLiteral("--help")}, AjudaJanela()},
        {{QStringLiteral("/DIR=") + vazio.path(), QStringLiteral("-h")}, AjudaJanela()},
        {{QStringLiteral("--version")}, QStringLiteral("quorvane " QUORVANE_VERSAO "\n")}};
    for (const auto &[argumentos, inicio] : casos) {
        SCOPED_TRACE(argumentos.join(QLatin1Char(' ')).toStdString());
        QProcess p;
        p.setProcessEnvironment(amb);
        p.setWorkingDirectory(vazio.path());
        p.start(QStringLiteral(QUORVANE_PROGRAMA), argumentos);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
        const QString saida = QString::fromLocal8Bit(p.readAllStandardOutput());
        EXPECT_TRUE(saida.startsWith(inicio)) << saida.toStdString();
        EXPECT_TRUE(p.readAllStandardError().isEmpty());
        // Nothing was looked for in the folder.
        EXPECT_TRUE(QDir(vazio.path()).isEmpty());
    }
}

// The X server goes away while the window runs an update: the window's
// library ends the process at once. The log must not be left with its
// header alone, as the log of a clean run is: its last line says where the
// run ended and how to finish it, and the window started again with /RETOMA
// does finish it.
TEST(Tela, TelaPerdidaNoMeioDaRodadaDeixaOLogDizendoOndeParou) {
    QTemporaryDir pasta, trava;
    const QString base = QDir(pasta.path()).filePath(QStringLiteral("QUORVANE.FDB"));
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("FIREBIRD_LOCK"), trava.path());
    qv::teste::CriaBancoDemo(base, amb);

    QProcess x;
    x.start(QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
             QStringLiteral("800x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(x.waitForStarted(10000));
    QByteArray numero;
    QElapsedTimer relogio;
    relogio.start();
    while (!numero.contains('\n') && relogio.elapsed() < 20000 && x.waitForReadyRead(1000))
        numero += x.readAllStandardOutput();
    ASSERT_TRUE(numero.contains('\n')) << "Xvfb gave no display number";

    QProcessEnvironment janela = amb;
    for (const char *v : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) janela.remove(QString::fromLatin1(v));
    janela.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(numero.trimmed()));
    QProcess p;
    p.setProcessEnvironment(janela);
    p.setWorkingDirectory(pasta.path());
    p.start(QStringLiteral(QUORVANE_PROGRAMA), {QStringLiteral("/DIR=") + pasta.path(), QStringLiteral("/EXE=AUTO")});
    ASSERT_TRUE(p.waitForStarted(10000));
    // The log is created as the run starts; a second later a statement is under way.
    QString log;
    relogio.restart();
    while (log.isEmpty() && relogio.elapsed() < 60000 && p.state() == QProcess::Running) {
        const QStringList logs = QDir(pasta.path()).entryList({QStringLiteral("LogExecucao_*.txt")});
        if (!logs.isEmpty()) log = QDir(pasta.path()).filePath(logs[0]);
        p.waitForFinished(100);
    }
    ASSERT_FALSE(log.isEmpty()) << "the run did not start: " << p.readAllStandardError().toStdString();
    QThread::msleep(1000);
    ASSERT_EQ(p.state(), QProcess::Running) << "the run ended before the display went away";
    x.kill();
    x.waitForFinished(10000);
    ASSERT_TRUE(p.waitForFinished(60000)) << "the window did not end without its display";

    const QStringList linhas = qv::teste::LinhasDoLog(log);
    ASSERT_GE(linhas.size(), 2) << "the log holds its header alone, as after a clean run";
    const QString terminada =
        qv::teste::InicioNoIdiomaDoPrograma(
            "ExecutaScript", "Run ended %1 by the program's own exit, without a signal (the window ends it when "
                             "its display goes away: an X server or a remote session lost). The database is left "
                             "part-way through the update: finish it with the same update and --retoma (/RETOMA "
                             "in the window).") +
        qv::teste::InicioNoIdiomaDoPrograma("ExecutaScript", "after statement %1, line %2 (\"%3\")");
    EXPECT_TRUE(linhas.last().startsWith(terminada)) << linhas.last().toStdString();
    EXPECT_TRUE(linhas.last().contains(QStringLiteral("--retoma"))) << linhas.last().toStdString();
    const auto versao = [&] {
        return qv::teste::Isql(
                   QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nSET HEADING OFF;\nSELECT VERSAO FROM GER_DBVERSAO;\n")
                       .arg(base),
                   {}, amb)
            .simplified();
    };
    EXPECT_EQ(versao(), QStringLiteral("5.05X"));

    QProcessEnvironment semTela = amb;
    semTela.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess retoma;
    retoma.setProcessEnvironment(semTela);
    retoma.setWorkingDirectory(pasta.path());
    retoma.start(QStringLiteral(QUORVANE_PROGRAMA),
                 {QStringLiteral("/DIR=") + pasta.path(), QStringLiteral("/EXE=AUTO"), QStringLiteral("/RETOMA")});
    ASSERT_TRUE(retoma.waitForFinished(120000));
    EXPECT_EQ(versao(), QStringLiteral("5.05")) << retoma.readAllStandardError().toStdString();
}

} // namespace
