// The window program without a screen: what decides it, the line it
// prints, and the program itself started without a display.
#include "app/janela/Tela.h"
#include <QProcess>
#include <QTemporaryDir>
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
    EXPECT_TRUE(erros.contains(QString::fromUtf8(c.causa))) << erros.toStdString();
    EXPECT_TRUE(
        erros.contains(QStringLiteral("quorvane-cli executa /DIR=") + vazio.path() + QStringLiteral(" /EXE=AUTO")))
        << erros.toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Janela, ProgramaSemTela,
                         ::testing::Values(CasoSemTela{"semDisplay", "", "neither DISPLAY nor WAYLAND_DISPLAY"},
                                           // Named, but no X server answers there.
                                           CasoSemTela{"displayMorto", ":93517", "could not connect to display"}));

} // namespace
