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
        {"5.04", "5.04", true},   {"5.04T", "5.04", true},  {"5.04", "5.04T", true}, {"5.04X", "5.04", true},
        {"5.04", "5.04X", false}, {"5.05X", "5.04", false}, {"5.05X", "5.05", true}, {"5.04", " 5.04", false},
        {"5.04", "5.04t", false}, {"5.04x", "5.04", false}, {"", "5.04", false},     {"5.04TX", "5.04", false},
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
        {"/opt/q/Atualiza9.Exe", 9, 10, "Atual0010.exe"},    // the four characters before ".EXE", digits or not
        {"/opt/q/abc.exe", 0, 1, "0001.exe"},                // fewer than four before ".exe"
        {"/opt/q/Quorvane0003", 0, 2, "0001.exe\n0002.exe"}, // no ".exe": the whole name is the tail
        {"/opt/q/Q.exe", 9998, 10000, "9999.exe\n10000.exe"},
        {"/opt/q/Quorvane0003.exe", 3, 3, ""},
        // A box shows twenty names at most, then how many more and the last.
        {"/opt/q/Q.exe", 0, 20,
         "0001.exe\n0002.exe\n0003.exe\n0004.exe\n0005.exe\n0006.exe\n0007.exe\n0008.exe\n"
         "0009.exe\n0010.exe\n0011.exe\n0012.exe\n0013.exe\n0014.exe\n0015.exe\n0016.exe\n"
         "0017.exe\n0018.exe\n0019.exe\n0020.exe"},
        {"/opt/q/Q.exe", 0, 21,
         "0001.exe\n0002.exe\n0003.exe\n0004.exe\n0005.exe\n0006.exe\n0007.exe\n0008.exe\n"
         "0009.exe\n0010.exe\n0011.exe\n0012.exe\n0013.exe\n0014.exe\n0015.exe\n0016.exe\n"
         "0017.exe\n0018.exe\n0019.exe\n0020.exe\n... and 1 more, up to 0021.exe"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ProgramasAnteriores(QString::fromLatin1(c.programa), c.atual, c.script), QString::fromLatin1(c.lista))
            << c.programa;
}

// A gap of millions (a date typed as a release) still gives the first
// twenty names and one line for the rest, in the catalogue's text.
TEST_F(Portao, LacunaEnormeDeReleasesDaUmaMensagemCurta) {
    e.sPvReleaseAtual = QStringLiteral("0");
    EXPECT_FALSE(VerificaCabecalho(ctx, ChaveCabecalho::ReleaseBanco, QStringLiteral("3000000")));
    ASSERT_EQ(aviso.caixas.size(), 1u);
    const QStringList linhas = aviso.caixas[0].texto.split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 1 + MaximoProgramasAnteriores + 1) << qPrintable(aviso.caixas[0].texto);
    EXPECT_EQ(linhas[0], QStringLiteral("rode antes:"));
    EXPECT_EQ(linhas[1], QStringLiteral("Quorvane0001.exe"));
    EXPECT_EQ(linhas[20], QStringLiteral("Quorvane0020.exe"));
    EXPECT_EQ(linhas[21], QStringLiteral("... and 2999980 more, up to Quorvane3000000.exe"));
}

// A database left at the version the script brings plus "X" is the mark of
// an interrupted run of this same update: refused with a sentence that says
// so and how to finish it, accepted when the run is to finish it. The
// version brought is read ahead from the script's header, in any order.
TEST_F(Portao, BancoDeixadoPorExecucaoInterrompida) {
    const QStringList cabecalho = {QStringLiteral("//VERSAO_ATUALIZACAO=5.05;"), QStringLiteral("VERSAOBANCO=5.04;"),
                                   QStringLiteral("RELEASEBANCO=0;"), QStringLiteral("CREATE TABLE A (B INTEGER);")};
    const QStringList invertido = {QStringLiteral("VERSAOBANCO=5.04;"), QStringLiteral("RELEASEBANCO=0;"),
                                   QStringLiteral(";"), QStringLiteral("//VERSAO_ATUALIZACAO=5.05;"),
                                   QStringLiteral("CREATE TABLE A (B INTEGER);")};
    // Past the header the key is no longer the script's own version.
    const QStringList foraDoCabecalho = {QStringLiteral("VERSAOBANCO=5.04;"),
                                         QStringLiteral("CREATE TABLE A (B INTEGER);"),
                                         QStringLiteral("//VERSAO_ATUALIZACAO=5.05;")};
    const QStringList semVersao = {QStringLiteral("VERSAOBANCO=5.04;"), QStringLiteral("RELEASEBANCO=0;")};
    const QStringList teste = {QStringLiteral("//VERSAO_ATUALIZACAO=5.05T;"), QStringLiteral("VERSAOBANCO=5.04;")};
    // A script cut inside its header: the refusal stays the refusal, the
    // runner names the unterminated tail if it ever gets there.
    const QStringList semTerminador = {QStringLiteral("VERSAOBANCO=5.04;"), QStringLiteral("RELEASEBANCO=0")};
    struct Caso {
        const char *nome;
        const QStringList &script;
        const char *banco;
        bool retoma, passa, frase;
    } casos[] = {
        {"cabecalho", cabecalho, "5.05X", false, false, true},
        {"cabecalho", cabecalho, "5.05X", true, true, false},
        {"invertido", invertido, "5.05X", false, false, true},
        {"invertido", invertido, "5.05X", true, true, false},
        {"semTerminador", semTerminador, "5.05X", false, false, false},
        {"teste", teste, "5.05TX", true, true, false},
        {"teste", teste, "5.05X", true, false, false},
        // Only exactly the version brought plus "X".
        {"cabecalho", cabecalho, "5.05", true, false, false},
        {"cabecalho", cabecalho, "5.05XX", true, false, false},
        {"cabecalho", cabecalho, "5.06X", true, false, false},
        {"cabecalho", cabecalho, "5.05x", true, false, false},
        {"cabecalho", cabecalho, "X", true, false, false},
        {"cabecalho", cabecalho, "5.03", true, false, false},
        // The switch changes nothing for a database the gate accepts anyway.
        {"cabecalho", cabecalho, "5.04X", false, true, false},
        {"cabecalho", cabecalho, "5.04", true, true, false},
        {"foraDoCabecalho", foraDoCabecalho, "5.05X", true, false, false},
        {"semVersao", semVersao, "X", true, false, false},
    };
    for (const Caso &c : casos) {
        const QString onde =
            QStringLiteral("%1 %2 retoma=%3").arg(QLatin1String(c.nome), QLatin1String(c.banco)).arg(c.retoma);
        aviso.caixas.clear();
        e.StringComandos = c.script;
        e.sVersaoBanco = QString::fromLatin1(c.banco);
        e.bRetomaExecucao = c.retoma;
        EXPECT_EQ(VerificaCabecalho(ctx, ChaveCabecalho::VersaoBanco, QStringLiteral("5.04")), c.passa)
            << qPrintable(onde);
        if (c.passa) {
            EXPECT_TRUE(aviso.caixas.empty()) << qPrintable(onde);
            continue;
        }
        ASSERT_EQ(aviso.caixas.size(), 1u) << qPrintable(onde);
        const QString recusa = QStringLiteral("atual [%1] esperada [5.04]").arg(QLatin1String(c.banco));
        if (!c.frase) {
            EXPECT_EQ(aviso.caixas[0].texto, recusa) << qPrintable(onde);
            continue;
        }
        // The catalogue's text first, then the sentence.
        EXPECT_EQ(aviso.caixas[0].texto,
                  recusa + QStringLiteral("\n\n") + FraseExecucaoInterrompida(QStringLiteral("5.05")))
            << qPrintable(onde);
        for (const char *parte : {"did not finish", "5.05X", "quorvane-cli executa --retoma", "/RETOMA",
                                  "An update that did not finish", "quorvane-cli verifica"})
            EXPECT_TRUE(aviso.caixas[0].texto.contains(QLatin1String(parte))) << parte;
    }
}

// The checks of a whole script with no box: every key is tested where it
// stands, every refusal is noted in the order a run would meet it, a value
// that does not convert is a finding, the test-build question is noted, and
// the prompt port is never used.
TEST_F(Portao, AvaliaCabecalhoSemCaixas) {
    e.StringComandos = {QStringLiteral("//VERSAO_ATUALIZACAO=5.05T;"),
                        QStringLiteral("VERSAOBANCO=5.04;"),
                        QStringLiteral("RELEASEBANCO=2;"),
                        QStringLiteral("DATAVALIDADE=19/12/2026;"),
                        QStringLiteral("{GUID_K1}CREATE TABLE A"),
                        QStringLiteral("(B INTEGER);"),
                        QStringLiteral("RELEASEBANCO=x;")};
    e.sVersaoBanco = QStringLiteral("5.05TX");
    e.sPvReleaseAtual = QStringLiteral("0");
    for (const bool retoma : {false, true}) {
        SCOPED_TRACE(retoma);
        e.bRetomaExecucao = retoma;
        QStringList chaves;
        const AchadosCabecalho a = AvaliaCabecalho(e, ctx.caminhoPrograma, ctx.DataServidor,
                                                   [&](const ComandoScript &c) { chaves << c.Chave; });
        EXPECT_TRUE(aviso.caixas.empty());
        EXPECT_TRUE(a.VersaoTeste);
        EXPECT_EQ(chaves, QStringList({{}, {}, {}, {}, QStringLiteral("K1"), {}}));
        QStringList esperadas = {
            QStringLiteral("rode antes:\nQuorvane0001.exe\nQuorvane0002.exe"), QStringLiteral("expirou [19/12/26]"),
            QStringLiteral(
                "A run would end with an error at the header value \"x\": 'x' is not a valid integer value")};
        // The database was left by this very update: only --retoma lets it by.
        if (!retoma)
            esperadas.prepend(QStringLiteral("atual [5.05TX] esperada [5.04]\n\n") +
                              FraseExecucaoInterrompida(QStringLiteral("5.05T")));
        EXPECT_EQ(a.Recusas, esperadas);
        EXPECT_EQ(a.Valor(ChaveCabecalho::VersaoBanco), QStringLiteral("5.04"));
        EXPECT_EQ(a.Valor(ChaveCabecalho::ReleaseBanco), QStringLiteral("2")); // the first of two
        EXPECT_EQ(a.Valor(ChaveCabecalho::VersaoAtualizacao), QStringLiteral("5.05T"));
        EXPECT_EQ(a.Valor(ChaveCabecalho::DataValidade), QStringLiteral("19/12/2026"));
    }

    // Nothing to refuse, no header at all, and a script cut short.
    e.sVersaoBanco = QStringLiteral("5.04");
    e.StringComandos = {QStringLiteral("VERSAOBANCO=5.04;"), QStringLiteral("RELEASEBANCO=0;")};
    const AchadosCabecalho limpo = AvaliaCabecalho(e, ctx.caminhoPrograma, ctx.DataServidor);
    EXPECT_TRUE(limpo.Recusas.isEmpty()) << qPrintable(limpo.Recusas.join(QLatin1Char('|')));
    EXPECT_FALSE(limpo.VersaoTeste);
    EXPECT_FALSE(limpo.Valor(ChaveCabecalho::VersaoAtualizacao).has_value());
    e.StringComandos = {QStringLiteral("CREATE TABLE A (B INTEGER);"), QStringLiteral("CREATE TABLE C")};
    const AchadosCabecalho cortado = AvaliaCabecalho(e, ctx.caminhoPrograma, ctx.DataServidor);
    ASSERT_EQ(cortado.Recusas.size(), 1);
    EXPECT_TRUE(cortado.Recusas[0].startsWith(QStringLiteral("The script cannot be read to its end: ")))
        << qPrintable(cortado.Recusas[0]);
    EXPECT_FALSE(cortado.Valor(ChaveCabecalho::VersaoBanco).has_value());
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
        {"20/12/2026", QDate(2026, 12, 20), true}, {"19/12/2026", QDate(2026, 12, 20), false},
        {"21/12/2026", QDate(2026, 12, 20), true}, {"20/12/26", QDate(2026, 12, 20), true},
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
