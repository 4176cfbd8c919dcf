#include "common/Erro.h"
#include "engine/Cabecalho.h"
#include "tests/support/Gravadores.h"
#include <QLocale>
#include <gtest/gtest.h>

using namespace qv;
using qv::teste::AvisoGravado;

namespace {

struct Portao : ::testing::Test {
    EstadoExecucao e;
    AvisoGravado aviso;
    QDate hoje = QDate(2026, 12, 20);
    ContextoCabecalho ctx{e, aviso, QStringLiteral("/opt/quorvane/Quorvane0003.exe"), [this] { return hoje; }};

    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); // dd/MM/yyyy
        e.sPvMsgVersaoIncorreta = QStringLiteral("atual [%s] esperada [%s]");
        e.sPvMsgScriptJaRodado = QStringLiteral("ja rodado");
        e.sPvMsgNecessarioRodarOutroScript = QStringLiteral("rode antes:\n%s");
        e.sPvMsgDataValidade = QStringLiteral("expirou [%s]");
        e.sPvMsgVersaoTeste = QStringLiteral("versao de teste?");
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(Portao, VersaoDoBancoContraADoScript) {
    struct Caso {
        const char *banco, *script;
        bool passa;
    } casos[] = {
        {"5.04", "5.04", true},   {"5.04T", "5.04", true},   {"5.04", "5.04T", true},
        {"5.04X", "5.04", true},  {"5.04", "5.04X", false},  {"5.05X", "5.04", false},
        {"5.05X", "5.05", true},  {"5.04", " 5.04", false},  {"5.04", "5.04t", false},
        {"5.04x", "5.04", false}, {"", "5.04", false},       {"5.04TX", "5.04", false},
    };
    for (const Caso &c : casos) {
        aviso.caixas.clear();
        e.sVersaoBanco = QString::fromLatin1(c.banco);
        const bool passou = VerificaCabecalho(ctx, ChaveCabecalho::VersaoBanco, QString::fromLatin1(c.script));
        EXPECT_EQ(passou, c.passa) << c.banco << " / " << c.script;
        if (c.passa) {
            EXPECT_TRUE(aviso.caixas.empty());
        } else {
            ASSERT_EQ(aviso.caixas.size(), 1u);
            EXPECT_EQ(aviso.caixas[0].tipo, QStringLiteral("mensagem"));
            // The database's version first, the script's second.
            EXPECT_EQ(aviso.caixas[0].texto, QStringLiteral("atual [%1] esperada [%2]").arg(c.banco, c.script));
        }
    }
}

TEST_F(Portao, ReleaseAbaixoIgualAcima) {
    struct Caso {
        const char *banco, *script;
        const char *mensagem; // nullptr: passes
    } casos[] = {
        {"0", "0", nullptr},
        {"1", "0", "ja rodado"},
        {"0", "2", "rode antes:\nQuorvane0001.exe\nQuorvane0002.exe"},
        {"7", "8", "rode antes:\nQuorvane0008.exe"},
    };
    for (const Caso &c : casos) {
        aviso.caixas.clear();
        e.sPvReleaseAtual = QString::fromLatin1(c.banco);
        const bool passou = VerificaCabecalho(ctx, ChaveCabecalho::ReleaseBanco, QString::fromLatin1(c.script));
        EXPECT_EQ(passou, c.mensagem == nullptr) << c.banco << " / " << c.script;
        if (c.mensagem) {
            ASSERT_EQ(aviso.caixas.size(), 1u);
            EXPECT_EQ(aviso.caixas[0].texto, QString::fromLatin1(c.mensagem));
        }
    }
    // Values that are no integers end the run with a conversion error.
    e.sPvReleaseAtual = QStringLiteral("0");
    EXPECT_THROW(VerificaCabecalho(ctx, ChaveCabecalho::ReleaseBanco, QStringLiteral("0 ")), Erro);
    EXPECT_THROW(VerificaCabecalho(ctx, ChaveCabecalho::ReleaseBanco, QStringLiteral("um")), Erro);
    e.sPvReleaseAtual.clear();
    EXPECT_THROW(VerificaCabecalho(ctx, ChaveCabecalho::ReleaseBanco, QStringLiteral("0")), Erro);
}

TEST(ProgramasAnteriores, NomeDoProgramaComESemExe) {
    struct Caso {
        const char *programa;
        int atual, script;
        const char *lista;
    } casos[] = {
        {"/opt/q/Quorvane0003.exe", 0, 2, "Quorvane0001.exe\nQuorvane0002.exe"},
        {"/opt/q/QUORVANE0003.EXE", 4, 5, "QUORVANE0005.exe"},
        {"/opt/q/Atualiza9.Exe", 9, 10, "Atual0010.exe"}, // the four characters before ".EXE", digits or not
        {"/opt/q/abc.exe", 0, 1, "0001.exe"},            // fewer than four before ".exe"
        {"/opt/q/Quorvane0003", 0, 2, "0001.exe\n0002.exe"}, // no ".exe": the whole name is the tail
        {"/opt/q/Q.exe", 9998, 10000, "9999.exe\n10000.exe"},
        {"/opt/q/Quorvane0003.exe", 3, 3, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ProgramasAnteriores(QString::fromLatin1(c.programa), c.atual, c.script), QString::fromLatin1(c.lista))
            << c.programa;
}

TEST_F(Portao, VersaoDeTestePergunta) {
    // Without a capital T there is no question.
    EXPECT_TRUE(VerificaCabecalho(ctx, ChaveCabecalho::VersaoAtualizacao, QStringLiteral("5.05t")));
    EXPECT_TRUE(aviso.caixas.empty());

    aviso.respostas = {false, true};
    EXPECT_FALSE(VerificaCabecalho(ctx, ChaveCabecalho::VersaoAtualizacao, QStringLiteral("5.05T")));
    EXPECT_TRUE(VerificaCabecalho(ctx, ChaveCabecalho::VersaoAtualizacao, QStringLiteral("5.05T")));
    ASSERT_EQ(aviso.caixas.size(), 2u);
    EXPECT_EQ(aviso.caixas[0].tipo, QStringLiteral("pergunta"));
    EXPECT_EQ(aviso.caixas[0].texto, QStringLiteral("versao de teste?"));
    EXPECT_TRUE(aviso.caixas[0].padraoNao);
}

TEST_F(Portao, DataDeValidade) {
    struct Caso {
        const char *valor;
        QDate servidor;
        bool passa;
    } casos[] = {
        {"20/12/2026", QDate(2026, 12, 20), true},
        {"19/12/2026", QDate(2026, 12, 20), false},
        {"21/12/2026", QDate(2026, 12, 20), true},
        {"20/12/26", QDate(2026, 12, 20), true},
        {"1/1/2027", QDate(2026, 12, 31), true},
    };
    for (const Caso &c : casos) {
        aviso.caixas.clear();
        hoje = c.servidor;
        EXPECT_EQ(VerificaCabecalho(ctx, ChaveCabecalho::DataValidade, QString::fromLatin1(c.valor)), c.passa)
            << c.valor;
        EXPECT_EQ(aviso.caixas.size(), c.passa ? 0u : 1u);
    }
    hoje = QDate(2026, 12, 20);
    aviso.caixas.clear();
    EXPECT_FALSE(VerificaCabecalho(ctx, ChaveCabecalho::DataValidade, QStringLiteral("05/03/2026")));
    ASSERT_EQ(aviso.caixas.size(), 1u);
    EXPECT_EQ(aviso.caixas[0].texto, QStringLiteral("expirou [05/03/26]"));

    for (const char *invalida : {"2026-12-20", "31/02/2026", "20/12/2026/1", "", "20//2026", "2O/12/2026"})
        EXPECT_THROW(VerificaCabecalho(ctx, ChaveCabecalho::DataValidade, QString::fromLatin1(invalida)), Erro)
            << invalida;
}

// The date is read in the order and with the separator of the regional
// settings; the message always shows day, month and year in that order. A
// locale whose short format names the month (the C locale of a server) reads
// and writes day/month/year with "/".
TEST_F(Portao, DataDeValidadePelaRegiao) {
    struct Caso {
        QLocale local;
        const char *ultimoDia, *vencida, *mensagem;
    } casos[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/20/2026", "3/5/26", "expirou [05/03/26]"},
        {QLocale(QLocale::German, QLocale::Germany), "20.12.2026", "05.03.2026", "expirou [05.03.26]"},
        {QLocale::c(), "20/12/2026", "05/03/2026", "expirou [05/03/26]"},
    };
    for (const Caso &c : casos) {
        QLocale::setDefault(c.local);
        aviso.caixas.clear();
        EXPECT_TRUE(VerificaCabecalho(ctx, ChaveCabecalho::DataValidade, QString::fromLatin1(c.ultimoDia)))
            << c.local.name().toStdString();
        EXPECT_FALSE(VerificaCabecalho(ctx, ChaveCabecalho::DataValidade, QString::fromLatin1(c.vencida)))
            << c.local.name().toStdString();
        ASSERT_EQ(aviso.caixas.size(), 1u) << c.local.name().toStdString();
        EXPECT_EQ(aviso.caixas[0].texto, QString::fromLatin1(c.mensagem));
    }
}

TEST(FormataMensagem, PreencheEmOrdemSemReprocurar) {
    EXPECT_EQ(FormataMensagem(QStringLiteral("[%s] e [%s]"), {QStringLiteral("%s"), QStringLiteral("b")}),
              QStringLiteral("[%s] e [b]"));
    EXPECT_EQ(FormataMensagem(QStringLiteral("sem lugar"), {QStringLiteral("x")}), QStringLiteral("sem lugar"));
    EXPECT_EQ(FormataMensagem(QStringLiteral("50% [%s]"), {QStringLiteral("x")}), QStringLiteral("50% [x]"));
}

} // namespace
