// The window's prompt port on real message boxes, answered by a timer that
// finds the open box and acts on it like the operator would.
#include "app/janela/AvisoJanela.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Runs `abre`; the first message box it opens is handed to `age`, which must
// answer it. Fails when no box opened.
void ComACaixa(const std::function<void(QMessageBox &)> &age, const std::function<void()> &abre) {
    // Shared by the timer's handler and the final check: it keeps age to a single call and records
    // that a box really appeared.
    bool vista = false;
    // Opening a modal box blocks abre() in a nested event loop. The timer has to be running
    // beforehand, because its ticks inside that loop are the only chance to reach the box.
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A tick may come before the box is up, or while some other modal widget is active; the
        // timer then simply tries again 10 ms later.
        if (!caixa || vista) return;
        // Marked and stopped before age() runs, since a click can process events and let another
        // tick in.
        vista = true;
        vigia.stop();
        age(*caixa);
    });
    vigia.start();
    // Returns only once the box is closed, so everything age() does happens during this call.
    abre();
    EXPECT_TRUE(vista);
}

// The comparison includes the mnemonic sign, so callers pass "&Sim" and not "Sim". Returns nullptr
// when no button matches.
QAbstractButton *BotaoComTexto(QMessageBox &caixa, const QString &texto) {
    for (QAbstractButton *b : caixa.buttons())
        if (b->text() == texto) return b;
    return nullptr;
}

TEST(AvisoJanela, MensagemSemIconeComOkETituloDaAplicacao) {
    AvisoJanela aviso;
    ComACaixa(
        [](QMessageBox &c) {
            EXPECT_EQ(c.icon(), QMessageBox::NoIcon);
            EXPECT_EQ(c.windowTitle(), QStringLiteral("Quorvane"));
            EXPECT_EQ(c.text(), QStringLiteral("SQL Finalizado. Veja Arquivo de LOG - x.txt"));
            ASSERT_EQ(c.buttons().size(), 1);
            // Identifies the button by its standard role, which does not change with the language
            // of its label.
            EXPECT_EQ(c.standardButton(c.buttons().constFirst()), QMessageBox::Ok);
            c.buttons().constFirst()->click();
        },
        [&] { aviso.Mensagem(QStringLiteral("SQL Finalizado. Veja Arquivo de LOG - x.txt")); });
}

TEST(AvisoJanela, ErroComIconeDeErroEOk) {
    AvisoJanela aviso;
    ComACaixa(
        [](QMessageBox &c) {
            EXPECT_EQ(c.icon(), QMessageBox::Critical);
            EXPECT_EQ(c.text(), QStringLiteral("Erro tentando conectar com o Banco de Dados\nsem servidor"));
            ASSERT_EQ(c.buttons().size(), 1);
            EXPECT_EQ(c.standardButton(c.buttons().constFirst()), QMessageBox::Ok);
            c.buttons().constFirst()->click();
        },
        [&] { aviso.Erro(QStringLiteral("Erro tentando conectar com o Banco de Dados\nsem servidor")); });
}

// A first line that looks like markup (a driver's message, a line of the
// script) is shown as written, in every kind of box.
TEST(AvisoJanela, TextoComSinaisDeMenorEMaiorApareceComoEscrito) {
    // Mixes stray signs with a complete tag, because a well-formed <b> is what could make Qt take
    // the text for rich text.
    const QString texto = QStringLiteral("WHERE A<B AND C>D falhou: <b>ORA-00904</b>\nsegunda linha");
    AvisoJanela aviso;
    const std::function<void()> caixas[] = {
        [&] { aviso.Mensagem(texto); },
        [&] { aviso.Erro(texto); },
        [&] {
            aviso.Confirma(QStringLiteral("Confirmação"), texto, QStringLiteral("&Sim"), QStringLiteral("&Não"), true);
        },
    };
    for (const auto &abre : caixas)
        ComACaixa(
            [&](QMessageBox &c) {
                // Qt's own object name for the label that shows the main text. Looking at the
                // label shows how the text is rendered, which c.text() alone would not tell.
                auto *rotulo = c.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                ASSERT_TRUE(rotulo);
                EXPECT_EQ(rotulo->text(), texto);
                // Plain format is enough by itself. Automatic format is accepted only if Qt's own
                // guess, the one the label relies on, does not take this text for markup.
                const bool simples = rotulo->textFormat() == Qt::PlainText ||
                                     (rotulo->textFormat() == Qt::AutoText && !Qt::mightBeRichText(texto));
                EXPECT_TRUE(simples) << "the text would be read as markup";
                // The last button exists in one-button and two-button boxes alike, and the answer
                // is not used here.
                c.buttons().constLast()->click();
            },
            abre);
}

// One way of answering the question: which button is the default, what the operator does, and what
// Confirma must return.
struct CasoPergunta {
    bool padraoNao;
    enum { Sim, Nao, Fecha } acao;
    bool esperado;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoPergunta; without it, failures would show the parameter as raw bytes.
void PrintTo(const CasoPergunta &c, std::ostream *os) {
    *os << (c.padraoNao ? "padrao Nao, " : "padrao Sim, ")
        << (c.acao == CasoPergunta::Sim   ? "Sim"
            : c.acao == CasoPergunta::Nao ? "Nao"
                                          : "fecha");
}

class Pergunta : public ::testing::TestWithParam<CasoPergunta> {};

TEST_P(Pergunta, BotoesRenomeadosPadraoEResposta) {
    const CasoPergunta caso = GetParam();
    const QString sim = QStringLiteral("&Sim"), nao = QStringLiteral("&Não");
    AvisoJanela aviso;
    // Starts as the opposite of the expected answer, so the last check cannot pass unless
    // Confirma's result was stored.
    bool resposta = !caso.esperado;
    ComACaixa(
        [&](QMessageBox &c) {
            EXPECT_EQ(c.icon(), QMessageBox::Question);
            EXPECT_EQ(c.windowTitle(), QStringLiteral("Confirmação"));
            EXPECT_EQ(c.text(), QStringLiteral("Deseja continuar com a execução do script?"));
            ASSERT_EQ(c.buttons().size(), 2);
            QAbstractButton *bSim = BotaoComTexto(c, sim), *bNao = BotaoComTexto(c, nao);
            ASSERT_TRUE(bSim && bNao);
            // Checked before any click, so the default is verified separately from the answer:
            // with padraoNao true and a click on Sim, the result is still true.
            EXPECT_EQ(c.defaultButton(), caso.padraoNao ? bNao : bSim);
            if (caso.acao == CasoPergunta::Sim) bSim->click();
            if (caso.acao == CasoPergunta::Nao) bNao->click();
            if (caso.acao == CasoPergunta::Fecha) c.close();
        },
        [&] {
            resposta =
                aviso.Confirma(QStringLiteral("Confirmação"),
                               QStringLiteral("Deseja continuar com a execução do script?"), sim, nao, caso.padraoNao);
        });
    EXPECT_EQ(resposta, caso.esperado);
}

// Covers the six combinations of two defaults and three actions; true is expected only for the two
// clicks on Sim.
INSTANTIATE_TEST_SUITE_P(
    AvisoJanela, Pergunta,
    ::testing::Values(CasoPergunta{true, CasoPergunta::Sim, true}, CasoPergunta{true, CasoPergunta::Nao, false},
                      CasoPergunta{false, CasoPergunta::Nao, false}, CasoPergunta{false, CasoPergunta::Sim, true},
                      // Closing the box is No, whichever button is the default.
                      CasoPergunta{false, CasoPergunta::Fecha, false}, CasoPergunta{true, CasoPergunta::Fecha, false}));

} // namespace
