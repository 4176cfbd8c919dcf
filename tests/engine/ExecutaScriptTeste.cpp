// The runner on engines that cannot run here, and the behaviours that do not
// depend on an engine, through the scripted fake.
#include "ExecucaoDeTeste.h"
#include "common/Motor.h"
#include "engine/LogExecucao.h"
#include "tests/support/BancoRoteirizado.h"
#include <QLocale>
#include <csignal>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::teste;
using Tipo = BancoRoteirizado::Tipo;

namespace {

const QString ConsultaGatilhos = QStringLiteral(
    "SELECT 'alter trigger ' ||  object_name || ' compile' FROM   user_objects WHERE  status = 'INVALID' and    "
    "object_type = 'TRIGGER' ORDER BY object_type, object_name");

TEST(ExecutaScript, OracleTiraOTerminadorMasNaoDasRotinasERecompilaGatilhos) {
    ExecucaoRoteirizada r(MotorOracle);
    r.fake->Responde(ConsultaGatilhos, {{{QStringLiteral("X"), QStringLiteral("alter trigger TG_A compile")}},
                                        {{QStringLiteral("X"), QStringLiteral("alter trigger TG_B compile")}}});
    r.fake->FalhaTexto(QStringLiteral("alter trigger TG_A compile"), QStringLiteral("ORA-04098"));
    const auto resumo = r.Roda({
        QStringLiteral("{ORACLE}INSERT INTO T (A) VALUES (';');"),
        QStringLiteral("{GUID_K1}CREATE TABLE T2 (A VARCHAR2(10));"),
        QStringLiteral("{ORACLE}{PROCEDURE}CREATE OR REPLACE PROCEDURE P IS"),
        QStringLiteral("BEGIN NULL# END;"),
        QStringLiteral("{INTERBASE}FECHA;"),
        QStringLiteral("espera;"),
    });
    EXPECT_FALSE(resumo.Parada);
    const QStringList esperados = {
        QStringLiteral("INSERT INTO T (A) VALUES (';')"),
        QStringLiteral("CREATE TABLE T2 (A VARCHAR2(10))"),
        InsereLivro,
        QStringLiteral("CREATE OR REPLACE PROCEDURE P IS BEGIN NULL; END;"),
        // On Oracle "ESPERA;" loses its terminator and goes to the engine as SQL.
        QStringLiteral("ESPERA"),
        QStringLiteral("alter trigger TG_A compile"),
        QStringLiteral("alter trigger TG_B compile"),
    };
    EXPECT_EQ(r.Executados(), esperados);
    EXPECT_TRUE(r.sistema.pausas.empty());
    EXPECT_EQ(r.Aberturas(), 0) << "Oracle renews no connection at the end";
    // The failed recompilation is neither logged nor reported.
    EXPECT_EQ(r.Log().size(), 1);
    ASSERT_EQ(r.aviso.caixas.size(), 1u);
    EXPECT_EQ(r.aviso.caixas[0].texto,
              QStringLiteral("fim\nFailures logged: 0\nLog file: ") + r.dir.filePath(r.estado.sPvNomeLog));
}

TEST(ExecutaScript, OracleConsultaDeGatilhosQueFalhaTerminaARodada) {
    ExecucaoRoteirizada r(MotorOracle);
    r.fake->FalhaQuando([](const BancoRoteirizado::Evento &ev) -> std::optional<QString> {
        if (ev.tipo == Tipo::Consulta && ev.texto.startsWith(QStringLiteral("SELECT 'alter trigger")))
            return QStringLiteral("ORA-00942: table or view does not exist");
        return std::nullopt;
    });
    EXPECT_THROW(r.Roda({QStringLiteral("CREATE TABLE T (A NUMBER);")}), Erro);
    EXPECT_TRUE(r.aviso.caixas.empty()) << "no end-of-run message after an aborted run";
    // The log ends on why the run stopped, not on its header as a clean run's.
    const QStringList log = r.Log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1], QStringLiteral("Run stopped by an error after the last statement: ORA-00942: table or view "
                                     "does not exist"));
}

TEST(ExecutaScript, DB2RenovaAConexaoACadaMilComandosEDepoisDeRenomeacoes) {
    ExecucaoRoteirizada r(MotorDB2);
    QStringList script{QStringLiteral("//VERSAO_ATUALIZACAO=5.05;")}; // passed over at count 0: one renewal
    for (int i = 1; i <= 1001; ++i) script << QStringLiteral("INSERT INTO T VALUES (%1);").arg(i);
    script << QStringLiteral("{ORACLE}INSERT INTO T VALUES (0);"); // passed over at 1001: none
    r.Roda(script);
    // Count 0 (the comment), 1000, and the end of the run.
    EXPECT_EQ(r.Aberturas(), 3);

    ExecucaoRoteirizada s(MotorDB2);
    s.estado.ContaIndicesDB2 = 11; // as left by more than ten renames of the translation
    s.Roda({QStringLiteral("INSERT INTO T VALUES (1);"), QStringLiteral("INSERT INTO T VALUES (2);")});
    EXPECT_EQ(s.estado.ContaIndicesDB2, 0);
    EXPECT_EQ(s.Aberturas(), 2) << "one for the renames, one at the end";

    // Elsewhere the counter is only reset.
    ExecucaoRoteirizada f(MotorSQLServer);
    f.estado.ContaIndicesDB2 = 11;
    f.Roda({QStringLiteral("INSERT INTO T VALUES (1);")});
    EXPECT_EQ(f.estado.ContaIndicesDB2, 0);
    EXPECT_EQ(f.Aberturas(), 0);
}

TEST(ExecutaScript, DB2ConstraintsLongasContamRenomeacoes) {
    ExecucaoRoteirizada r(MotorDB2);
    QStringList script;
    for (int i = 1; i <= 11; ++i)
        script << QStringLiteral("CREATE INDEX INDICE_DE_NOME_MUITO_LONGO_%1 ON T (A);").arg(i);
    r.Roda(script);
    // The eleventh rename passes ten: one renewal, then the one at the end.
    EXPECT_EQ(r.Aberturas(), 2);
    EXPECT_EQ(r.estado.ContaIndicesDB2, 0);
}

TEST(ExecutaScript, DB2ReorganizaCadaTabelaAlteradaMesmoQuandoFalha) {
    ExecucaoRoteirizada r(MotorDB2);
    r.fake->FalhaTexto(QStringLiteral("ALTER TABLE FAT_B ADD C INTEGER;"), QStringLiteral("SQL0612N"));
    r.fake->FalhaTexto(QStringLiteral("CALL ADMIN_CMD('REORG TABLE QRX.FAT_C ALLOW READ ACCESS')"),
                       QStringLiteral("SQL2216N"));
    r.fake->FalhaTexto(QStringLiteral("CALL ADMIN_CMD('REORG TABLE QRX.FAT_D ALLOW READ ACCESS')"),
                       QStringLiteral("SQL2216N"));
    r.Roda({
        QStringLiteral("ALTER TABLE FAT_A ADD C INTEGER;"),
        QStringLiteral("ALTER TABLE FAT_B ADD C INTEGER;"),
        QStringLiteral("ALTER TABLE FAT_C ADD C INTEGER;"),
        QStringLiteral("TRY ALTER TABLE FAT_D ADD C INTEGER;"),
        QStringLiteral("INSERT INTO FAT_A VALUES (1);"),
    });
    QStringList reorganizacoes;
    for (const QString &t : r.Executados())
        if (t.startsWith(QStringLiteral("CALL ADMIN_CMD"))) reorganizacoes << t;
    EXPECT_EQ(reorganizacoes, (QStringList{
                                  QStringLiteral("CALL ADMIN_CMD('REORG TABLE QRX.FAT_A ALLOW READ ACCESS')"),
                                  QStringLiteral("CALL ADMIN_CMD('REORG TABLE QRX.FAT_B ALLOW READ ACCESS')"),
                                  QStringLiteral("CALL ADMIN_CMD('REORG TABLE QRX.FAT_C ALLOW READ ACCESS')"),
                                  QStringLiteral("CALL ADMIN_CMD('REORG TABLE QRX.FAT_D ALLOW READ ACCESS')"),
                              }));
    // Each reorganisation renews the connection first; the end of the run once more.
    EXPECT_EQ(r.Aberturas(), 5);
    // The failed statement and the failed reorganisation are logged; under TRY nothing.
    const QStringList log = r.Log();
    ASSERT_EQ(log.size(), 3) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log[1], QStringLiteral("Comando: ALTER TABLE FAT_B ADD C INTEGER;  Erro:  SQL0612N"));
    EXPECT_EQ(log[2],
              QStringLiteral("Comando: CALL ADMIN_CMD('REORG TABLE QRX.FAT_C ALLOW READ ACCESS')  Erro:  SQL2216N"));
}

TEST(ExecutaScript, RotinasComandosInternosEPausa) {
    ExecucaoRoteirizada r(MotorSQLServer);
    r.fake->FalhaQuando([](const BancoRoteirizado::Evento &ev) -> std::optional<QString> {
        if (ev.tipo == Tipo::Rotina && ev.texto == QStringLiteral("PRC_FALHA")) return QStringLiteral("no routine");
        return std::nullopt;
    });
    r.Roda({
        QStringLiteral("{GUID_R1}{EXEC_PROCEDURE}PRC_ATUALIZA;"),
        QStringLiteral("{GUID_R2}{EXEC_PROCEDURE}PRC_FALHA;"),
        QStringLiteral("EXECUTA_CODIGO_DELPHI=AtualizaTabelas;"),
        QStringLiteral("{SQLSERVER}ESPERA;"),
        QStringLiteral("VERSAOBANCO=5.04;"),
    });
    EXPECT_EQ(r.fake->Textos(Tipo::Rotina), (QStringList{QStringLiteral("PRC_ATUALIZA"), QStringLiteral("PRC_FALHA")}));
    EXPECT_EQ(r.sistema.pausas, std::vector<int>{10000});
    // The routine call is recorded with its tag; the header line is not executed.
    ASSERT_EQ(r.Executados(), QStringList{InsereLivro});
    EXPECT_EQ(r.fake->Eventos().back().tipo, Tipo::Consulta);
    QString gravado;
    for (const auto &ev : r.fake->Eventos())
        if (ev.tipo == Tipo::Preparado)
            for (const auto &[nome, valor] : ev.parametros)
                if (nome == QStringLiteral("SQL")) gravado = valor.toString();
    EXPECT_EQ(DecifraLivro(gravado, r.chaves.Secreta), QStringLiteral("{EXEC_PROCEDURE}PRC_ATUALIZA;"));

    const QStringList log = r.Log();
    ASSERT_EQ(log.size(), 3) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log[1], QStringLiteral(" GUID: R2 - Comando: {EXEC_PROCEDURE}PRC_FALHA;  Erro:  no routine"));
    EXPECT_EQ(log[2], QStringLiteral("Comando: EXECUTA_CODIGO_DELPHI=AtualizaTabelas;  Erro:  No built-in routine is "
                                     "named \"AtualizaTabelas\""));
}

TEST(ExecutaScript, ChaveJaNoLivroCalaAFalhaComAspasDobradas) {
    ExecucaoRoteirizada r(MotorSQLServer);
    r.fake->Responde(QStringLiteral("select GUID_SQL from GER_SQL_EXECUTADO where GUID_SQL = 'O''BRIEN'"),
                     {{{QStringLiteral("GUID_SQL"), QStringLiteral("O'BRIEN")}}});
    r.fake->FalhaQuando([](const BancoRoteirizado::Evento &ev) -> std::optional<QString> {
        if (ev.tipo == Tipo::Preparado && ev.texto.startsWith(QStringLiteral("INSERT INTO T")))
            return QStringLiteral("duplicate");
        return std::nullopt;
    });
    r.Roda({
        QStringLiteral("{GUID_O'BRIEN}INSERT INTO T VALUES (1);"),
        QStringLiteral("{GUID_NOVA}INSERT INTO T VALUES (2);"),
    });
    const QStringList log = r.Log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1], QStringLiteral(" GUID: NOVA - Comando: INSERT INTO T VALUES (2);  Erro:  duplicate"));
}

TEST(ExecutaScript, ParadaPeloCabecalhoNaoExecutaNemTerminaARodada) {
    ExecucaoRoteirizada r(MotorInterbase);
    r.estado.sVersaoBanco = QStringLiteral("5.03");
    const auto resumo = r.Roda({
        QStringLiteral("//VERSAO_ATUALIZACAO=5.05;"),
        QStringLiteral("VERSAOBANCO=5.04;"),
        QStringLiteral("CREATE TABLE T (A INTEGER);"),
    });
    EXPECT_TRUE(resumo.Parada);
    EXPECT_TRUE(r.fake->Eventos().empty()) << "nothing executed, no renewal at the end";
    ASSERT_EQ(r.aviso.caixas.size(), 1u);
    EXPECT_EQ(r.aviso.caixas[0].texto, QStringLiteral("versao [5.03] [5.04]"));
    EXPECT_EQ(r.Log().size(), 1);
    EXPECT_FALSE(r.visao.espera);
}

TEST(ExecutaScript, ProgressoSoQuandoAPercentagemMuda) {
    ExecucaoRoteirizada r(MotorSQLServer);
    QStringList script;
    for (int i = 0; i < 300; ++i) script << QStringLiteral("INSERT INTO T VALUES (%1);").arg(i);
    r.Roda(script);
    std::vector<int> esperadas;
    for (int p = 1; p <= 100; ++p) esperadas.push_back(p);
    EXPECT_EQ(r.visao.posicoes, esperadas);
    EXPECT_EQ(r.visao.eventosProcessados, 100);

    // A statement over several lines moves the bar by all of them at once.
    ExecucaoRoteirizada s(MotorSQLServer);
    s.Roda({QStringLiteral("CREATE TABLE T"), QStringLiteral("(A INTEGER);"), QStringLiteral("DROP TABLE T;")});
    EXPECT_EQ(s.visao.posicoes, (std::vector<int>{66, 100}));
}

TEST(ExecutaScript, AutomaticaSemMensagemFinalEEspanholAbreOLog) {
    ExecucaoRoteirizada r(MotorSQLServer);
    r.estado.bExecucaoAutomatica = true;
    r.Roda({});
    EXPECT_TRUE(r.aviso.caixas.empty());
    EXPECT_EQ(r.Log().size(), 1);
    EXPECT_TRUE(r.sistema.abertos.isEmpty());

    // Spanish: the log goes beside the program and opens in the editor.
    ExecucaoRoteirizada es(MotorSQLServer);
    es.estado.iPvIdioma = 2;
    es.sistema.programa = es.dir.filePath(QStringLiteral("bin/Quorvane0003"));
    QDir(es.dir.path()).mkdir(QStringLiteral("bin"));
    const auto resumo = es.Roda({});
    const QString esperado = es.dir.filePath(QStringLiteral("bin/LogExecucao_teste.txt"));
    EXPECT_EQ(resumo.CaminhoLog, esperado);
    EXPECT_EQ(es.sistema.abertos, QStringList{esperado});
    EXPECT_EQ(LinhasDoLog(esperado).size(), 1);

    ExecucaoRoteirizada falha(MotorSQLServer);
    falha.estado.iPvIdioma = 2;
    falha.sistema.programa = falha.dir.filePath(QStringLiteral("Quorvane0003"));
    falha.sistema.editorFunciona = false;
    // The run had reached its end: the error carries its summary.
    try {
        falha.Roda({});
        ADD_FAILURE() << "no error when the log did not open";
    } catch (const ErroAbrirLog &x) {
        EXPECT_EQ(x.Mensagem(), QStringLiteral("log nao abriu"));
        EXPECT_EQ(x.Resumo().CaminhoLog, falha.dir.filePath(QStringLiteral("LogExecucao_teste.txt")));
    }
    ASSERT_EQ(falha.aviso.caixas.size(), 2u);
    EXPECT_EQ(falha.aviso.caixas[1].tipo, QStringLiteral("erro"));
    EXPECT_EQ(falha.aviso.caixas[1].texto, QStringLiteral("log nao abriu"));
}

TEST(ExecutaScript, LogQueNaoPodeSerCriadoParaAntesDoPrimeiroComando) {
    ExecucaoRoteirizada r(MotorSQLServer);
    r.estado.iPvIdioma = 2; // the log goes beside the program, whose folder does not exist
    r.sistema.programa = r.dir.filePath(QStringLiteral("nao/existe/Quorvane0003"));
    try {
        r.Roda({QStringLiteral("CREATE TABLE T (A INTEGER);")});
        ADD_FAILURE() << "the run should have failed";
    } catch (const Erro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("LogExecucao_teste.txt"))) << e.what();
    }
    EXPECT_TRUE(r.fake->Eventos().empty());
    EXPECT_TRUE(r.aviso.caixas.empty());
    EXPECT_FALSE(r.visao.espera) << "the cursor is put back";
}

TEST(ExecutaScript, CabecalhoDoLog) {
    ExecucaoRoteirizada r(MotorSQLServer);
    r.estado.BaseDados = QStringLiteral("srv:DEALER");
    r.Roda({});
    const QStringList log = r.Log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Base: srv:DEALER Data: "))) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(" Script: /opt/quorvane/Quorvane0003"))) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("14:05:09"))) << log[0].toStdString();
}

// The header's time is the region's long time without a time zone: where a
// region writes the zone in brackets or after a comma, those go too.
TEST(ExecutaScript, CabecalhoDoLogSemFusoHorarioEmCadaRegiao) {
    const struct {
        const char *regiao;
        QString data, hora;
    } casos[] = {
        {"C", QStringLiteral("20/12/2026"), QStringLiteral("14:05:09")}, // its short date names the month
        {"pt_BR", QStringLiteral("20/12/2026"), QStringLiteral("14:05:09")},
        {"en_US", QStringLiteral("12/20/26"), QStringLiteral("2:05:09 PM")},
        {"es_ES", QStringLiteral("20/12/26"), QStringLiteral("14:05:09")},        // "H:mm:ss (t)"
        {"nds_DE", QStringLiteral("20.12.26"), QStringLiteral("Klock 14.05:09")}, // quoted text kept
        {"yue_HK", QStringLiteral("2026/12/20"), QStringLiteral("下午2:05:09")},  // "APh:mm:ss [t]"
        {"be_BY", QStringLiteral("20.12.26"), QStringLiteral("14:05:09")},        // "HH:mm:ss, t"
        {"zh_HK", QStringLiteral("20/12/2026"), QStringLiteral("下午2:05:09")},   // "t APh:mm:ss"
    };
    const QLocale antes;
    EstadoExecucao e;
    e.sPvMsgBase = QStringLiteral("Base");
    e.sPvMsgData = QStringLiteral("Data");
    e.BaseDados = QStringLiteral("B");
    const QDateTime agora(QDate(2026, 12, 20), QTime(14, 5, 9));
    for (const auto &c : casos) {
        const QLocale regiao(QLatin1String(c.regiao));
        QLocale::setDefault(regiao);
        EXPECT_EQ(LinhaCabecalhoLog(e, agora, QStringLiteral("/p")),
                  QStringLiteral("Base: B Data: ") + c.data + QLatin1Char(' ') + c.hora + QStringLiteral(" Script: /p"))
            << c.regiao;
    }
    QLocale::setDefault(antes);
}

} // namespace

namespace {

// Statements executed on the fake, without the ledger's inserts.
QStringList Comandos(const ExecucaoRoteirizada &r) {
    QStringList c = r.Executados();
    c.removeAll(InsereLivro);
    return c;
}

const QString Retoma =
    QStringLiteral(". The database is left part-way through the update: finish it with the same update and --retoma "
                   "(/RETOMA in the window).");

// A signal asks the run to stop: the statement under way finishes, no other
// starts, the log's last line says after which one, the connection is closed
// and no final box is shown. One that comes during the last statement finds
// the update done: the run completes, its final box included (the window
// shows no box once a signal came; the terminal prints it).
TEST(ExecutaScript, SinalParaARodadaEntreDoisComandos) {
    const QStringList script = {
        QStringLiteral("{GUID_K1}CREATE TABLE T (A INTEGER);"),
        QStringLiteral("INSERT INTO T"),
        QStringLiteral("  VALUES (1);"),
        QStringLiteral("INSERT INTO NAO_EXISTE VALUES (2);"),
        QStringLiteral("INSERT INTO T VALUES (3);"),
    };
    const struct {
        const char *caso;
        int sinal;
        int depoisDe; // statements executed when the signal comes
        QString ultimaLinha;
        int falhas;
    } casos[] = {
        {"before the first", SIGTERM, 0,
         QStringLiteral("Run interrupted by SIGTERM before the first statement: nothing of the update was done. Start "
                        "it again when it is wanted."),
         0},
        {"mid-run, after a statement over two lines", SIGINT, 2,
         QStringLiteral("Run interrupted by SIGINT after statement 2, line 2 (\"INSERT INTO T VALUES (1);\")"), 0},
        {"after a failure that was logged", SIGHUP, 3,
         QStringLiteral("Run interrupted by SIGHUP after statement 3, line 4 (\"INSERT INTO NAO_EXISTE VALUES (2);\")"),
         1},
        {"during the last statement", SIGINT, 4, {}, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ExecucaoRoteirizada r(MotorSQLServer);
        r.estado.bExecucaoAutomatica = false;
        r.fake->FalhaTexto(QStringLiteral("INSERT INTO NAO_EXISTE VALUES (2);"), QStringLiteral("no table"));
        r.sinal = [&] { return int(Comandos(r).size()) >= c.depoisDe ? c.sinal : 0; };
        const ResumoExecucao resumo = r.Roda(script);
        const bool concluida = c.ultimaLinha.isEmpty();
        EXPECT_EQ(resumo.Interrompida, !concluida);
        EXPECT_FALSE(resumo.Parada);
        EXPECT_EQ(Comandos(r).size(), qsizetype(c.depoisDe));
        EXPECT_EQ(resumo.Executados, c.depoisDe);
        EXPECT_EQ(resumo.FalhasRegistradas, c.falhas);
        const QStringList log = r.Log();
        ASSERT_EQ(log.size(), (concluida ? 1 : 2) + c.falhas) << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(r.aviso.caixas.size(), concluida ? 1u : 0u) << "the end-of-run box of a completed run only";
        if (concluida) {
            EXPECT_TRUE(r.visao.notas.contains(QStringLiteral("SIGINT came after the last statement: the update is "
                                                              "complete.")))
                << r.visao.notas.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        EXPECT_EQ(log.last(), c.ultimaLinha.endsWith(QLatin1Char(')')) ? c.ultimaLinha + Retoma : c.ultimaLinha);
        // Closed, and not opened again for the end of the run.
        EXPECT_FALSE(r.fake->Aberta());
        EXPECT_EQ(r.Aberturas(), 0);
        EXPECT_FALSE(r.visao.espera);
    }
}

TEST(ExecutaScript, SinalDuranteAPausaNaoDeixaOProximoComandoComecar) {
    ExecucaoRoteirizada r(MotorInterbase);
    r.sinal = [&] { return r.sistema.pausas.empty() ? 0 : SIGTERM; };
    const ResumoExecucao resumo = r.Roda({
        QStringLiteral("INSERT INTO T VALUES (1);"),
        QStringLiteral("ESPERA;"),
        QStringLiteral("INSERT INTO T VALUES (2);"),
    });
    EXPECT_TRUE(resumo.Interrompida);
    EXPECT_EQ(Comandos(r), QStringList{QStringLiteral("INSERT INTO T VALUES (1);")});
    EXPECT_EQ(r.Log().last(),
              QStringLiteral("Run interrupted by SIGTERM after statement 2, line 2 (\"ESPERA;\")") + Retoma);
}

// A reconnection that meets the embedded file held by another program tries
// again, every quarter of a second for ten seconds; any other failure, or a
// stop asked meanwhile, is not waited on. A reconnection that failed is
// logged, and the next statement, on the closed connection, stops the run.
TEST(ExecutaScript, ReaberturaEsperaPeloArquivoPresoPorOutroPrograma) {
    const QString preso = QStringLiteral(
        "I/O error during \"lock\" operation for file \"/d/A.FDB\" - Database already opened with engine instance, "
        "incompatible with current");
    const struct {
        const char *caso;
        QString mensagem;
        bool presoPorOutro; // the port reports the file held by another program
        int falhas;         // opens that fail
        bool comSinal;
        int aberturas; // attempts of the "FECHA;" reopen
        bool fechaLogado;
    } casos[] = {
        {"held for a moment", preso, true, 3, false, 4, false},
        {"held for the whole wait", preso, true, 1000, false, 40, true},
        {"another cause", QStringLiteral("I/O error during \"open\" operation - No such file or directory"), false,
         1000, false, 1, true},
        {"a stop asked while waiting", preso, true, 1000, true, 1, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // SQL Server: no renewal at the end of the run, so every open is the "FECHA;"'s.
        ExecucaoRoteirizada r(MotorSQLServer);
        if (c.presoPorOutro) r.fake->PrendeArquivo(c.falhas, c.mensagem);
        else r.fake->FalhaAberturas(c.falhas, c.mensagem);
        if (c.comSinal) r.sinal = [&] { return r.Aberturas() > 0 ? SIGINT : 0; };
        ResumoExecucao resumo;
        QString erro;
        try {
            resumo = r.Roda({QStringLiteral("FECHA;"), QStringLiteral("INSERT INTO T VALUES (1);")});
        } catch (const Erro &e) {
            erro = e.Mensagem();
        }
        EXPECT_EQ(resumo.Interrompida, c.comSinal);
        EXPECT_EQ(r.Aberturas(), c.aberturas);
        EXPECT_EQ(r.sistema.pausas, std::vector<int>(size_t(c.aberturas - 1), 250));
        const QStringList log = r.Log();
        const bool logado = log.size() > 1 && log[1].startsWith(QStringLiteral("Comando: FECHA;  Erro:  "));
        EXPECT_EQ(logado, c.fechaLogado) << log.join(QLatin1Char('\n')).toStdString();
        if (!c.fechaLogado) {
            EXPECT_EQ(Comandos(r), QStringList{QStringLiteral("INSERT INTO T VALUES (1);")});
            EXPECT_EQ(log.size(), 1);
        }
        if (c.fechaLogado && !c.comSinal) {
            EXPECT_TRUE(erro.startsWith(QStringLiteral("The connection to the database was lost working on statement "
                                                       "2, line 2 (\"INSERT INTO T VALUES (1);\")")))
                << erro.toStdString();
        } else {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        }
    }
}

// An error outside the per-statement trap because the connection is gone
// names the statement the run was working on; any other keeps its text.
TEST(ExecutaScript, ConexaoPerdidaForaDaArmadilhaNomeiaOComando) {
    const struct {
        const char *caso;
        QString mensagem;
        QString esperada;
    } casos[] = {
        {"lost", QStringLiteral("ORA-03113: end-of-file on communication channel"),
         // The statement's first 80 characters.
         QStringLiteral("The connection to the database was lost working on statement 2, line 2 (\"CREATE TABLE "
                        "T_COM_UM_NOME_BEM_LONGO (COLUNA_UM NUMBER(10), COLUNA_DOIS VARCHAR2...\"): ORA-03113: "
                        "end-of-file on communication channel. The database may be left part-way through the "
                        "update: once it can be reached again, finish it with the same update and --retoma "
                        "(/RETOMA in the window).")},
        {"another error", QStringLiteral("ORA-00942: table or view does not exist"),
         QStringLiteral("ORA-00942: table or view does not exist")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ExecucaoRoteirizada r(MotorOracle);
        // The trigger query at the end of an Oracle run is outside the trap.
        r.fake->FalhaQuando([&](const BancoRoteirizado::Evento &ev) -> std::optional<QString> {
            if (ev.tipo == Tipo::Consulta && ev.texto.startsWith(QStringLiteral("SELECT 'alter trigger")))
                return c.mensagem;
            return std::nullopt;
        });
        try {
            r.Roda({QStringLiteral("INSERT INTO T VALUES (1);"),
                    QStringLiteral("CREATE TABLE T_COM_UM_NOME_BEM_LONGO (COLUNA_UM NUMBER(10), COLUNA_DOIS "
                                   "VARCHAR2(200), COLUNA_TRES DATE);")});
            ADD_FAILURE() << "the run should have ended with an error";
        } catch (const Erro &e) {
            EXPECT_EQ(e.Mensagem(), c.esperada) << e.what();
        }
    }
}

// A statement the database has no room for, or one whose connection is
// lost, stops the run there, its line logged even when marked TRY: the
// statements after it would fail the same way or succeed in part (a server
// back in time for the next reconnection would take the rest), and the last
// one would set the new version on a database that lacks some of the
// update. Any other failure does not stop it.
TEST(ExecutaScript, SemEspacoOuSemConexaoParaARodadaNoComando) {
    const QString cheio = QStringLiteral("I/O error during \"write\" operation for file \"/srv/LOJA.FDB\" - Error "
                                         "while trying to write to file - No space left on device");
    const QString perdida = QStringLiteral("Error writing data to the connection.");
    const QString onde = QStringLiteral(" working on statement 2, line 2 (\"INSERT INTO T VALUES (2);\"): ");
    const QString semEspaco =
        QStringLiteral("The database ran out of room") + onde + cheio +
        QStringLiteral(". The run stops here and the database is left part-way through the update: make room for it "
                       "(space on its disk, or a larger tablespace, file group or log), then finish it with the same "
                       "update and --retoma (/RETOMA in the window).");
    const QString semConexao =
        QStringLiteral("The connection to the database was lost") + onde + perdida +
        QStringLiteral(". The database may be left part-way through the update: once it can be reached again, finish "
                       "it with the same update and --retoma (/RETOMA in the window).");
    const struct {
        const char *caso;
        QString comando, mensagem, parada;
    } casos[] = {
        {"no room", QStringLiteral("INSERT INTO T VALUES (2);"), cheio, semEspaco},
        {"no room, a failure not reported", QStringLiteral("TRY INSERT INTO T VALUES (2);"), cheio, semEspaco},
        {"the connection lost", QStringLiteral("INSERT INTO T VALUES (2);"), perdida, semConexao},
        {"another failure", QStringLiteral("INSERT INTO T VALUES (2);"), QStringLiteral("Table unknown - T"), {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ExecucaoRoteirizada r(MotorInterbase);
        r.fake->FalhaTexto(QStringLiteral("INSERT INTO T VALUES (2);"), c.mensagem);
        const QStringList script = {QStringLiteral("INSERT INTO T VALUES (1);"), c.comando,
                                    QStringLiteral("INSERT INTO T VALUES (3);")};
        QString erro;
        try {
            r.Roda(script);
        } catch (const Erro &e) {
            erro = e.Mensagem();
        }
        EXPECT_EQ(erro, c.parada);
        EXPECT_EQ(Comandos(r).contains(QStringLiteral("INSERT INTO T VALUES (3);")), c.parada.isEmpty());
        // The failure, then why the run stopped there.
        const QStringList log = r.Log();
        ASSERT_EQ(log.size(), c.parada.isEmpty() ? 2 : 3) << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(log[1], QStringLiteral("Comando: INSERT INTO T VALUES (2);  Erro:  ") + c.mensagem);
        if (!c.parada.isEmpty()) {
            EXPECT_EQ(log[2], QStringLiteral("Run stopped: ") + c.parada);
        }
    }
}

// A record the ledger has no room for stops the run: in the transaction of
// its statement it takes the statement back with it, and the log says where
// (the run that finishes the update does both); after a statement that
// committed by itself it stops after that statement, which took effect (no
// log line for it). A record that fails for another reason stays silent and
// the run goes on.
TEST(ExecutaScript, RegistroSemEspacoParaARodada) {
    const QString cheio = QStringLiteral("I/O error during \"write\" operation for file \"/srv/LOJA.FDB\" - Error "
                                         "while trying to write to file - No space left on device");
    const QString ondeEComo = QStringLiteral(" statement 2, line 2 (\"INSERT INTO T VALUES (2);\")");
    const QString parada =
        QStringLiteral(". The run stops here and the database is left part-way through the update: make room for it "
                       "(space on its disk, or a larger tablespace, file group or log), then finish it with the same "
                       "update and --retoma (/RETOMA in the window).");
    const struct {
        const char *caso;
        bool transacoes; // the adapter keeps a statement and its record in one transaction
        QString mensagem, parada;
        QStringList log; // below the header
        bool efetivado;  // the statement keyed B took effect
    } casos[] = {
        {"no room, in the statement's transaction",
         true,
         cheio,
         QStringLiteral("The database ran out of room working on") + ondeEComo + QStringLiteral(": ") + cheio + parada,
         {QStringLiteral(" GUID: B - Comando: INSERT INTO T VALUES (2);  Erro:  ") + cheio},
         false},
        {"no room, after a statement that committed by itself",
         false,
         cheio,
         QStringLiteral("The database ran out of room recording") + ondeEComo +
             QStringLiteral(" in the ledger GER_SQL_EXECUTADO: ") + cheio + parada +
             QStringLiteral(" The statement itself took effect: that run does it again, and a failure of it logged "
                            "there may only say it is done already."),
         {},
         true},
        {"another failure", true, QStringLiteral("Table unknown - GER_SQL_EXECUTADO"), {}, {}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ExecucaoRoteirizada r(MotorInterbase);
        if (!c.transacoes) r.fake->SemTransacoes();
        r.fake->FalhaQuando([&](const BancoRoteirizado::Evento &ev) -> std::optional<QString> {
            if (ev.tipo != Tipo::Preparado || !ev.texto.startsWith(QStringLiteral("insert into GER_SQL_EXECUTADO")))
                return std::nullopt;
            for (const auto &[nome, valor] : ev.parametros)
                if (nome == QStringLiteral("GUID") && valor.toString() == QStringLiteral("B")) return c.mensagem;
            return std::nullopt;
        });
        QString erro;
        try {
            r.Roda({QStringLiteral("{GUID_A}INSERT INTO T VALUES (1);"),
                    QStringLiteral("{GUID_B}INSERT INTO T VALUES (2);"),
                    QStringLiteral("{GUID_C}INSERT INTO T VALUES (3);")});
        } catch (const Erro &e) {
            erro = e.Mensagem();
        }
        EXPECT_EQ(erro, c.parada);
        EXPECT_TRUE(Comandos(r).contains(QStringLiteral("INSERT INTO T VALUES (2);")));
        EXPECT_EQ(Comandos(r).contains(QStringLiteral("INSERT INTO T VALUES (3);")), c.parada.isEmpty());
        bool efetivado = false;
        for (const auto &ev : r.fake->Efetivados())
            efetivado |= ev.texto == QStringLiteral("INSERT INTO T VALUES (2);");
        EXPECT_EQ(efetivado, c.efetivado);
        QStringList log = r.Log();
        log.removeFirst();
        // The stop's cause ends the log.
        QStringList esperado = c.log;
        if (!c.parada.isEmpty()) esperado << QStringLiteral("Run stopped: ") + c.parada;
        EXPECT_EQ(log, esperado);
    }
}

TEST(ExecutaScript, TextoFinalComFalhasCaminhoERegistrosQueFaltam) {
    const QString log = QStringLiteral("/srv/q/LogExecucao_1.txt");
    EXPECT_EQ(TextoFinal(QStringLiteral("SQL Finalizado."), 0, log, 0),
              QStringLiteral("SQL Finalizado.\nFailures logged: 0\nLog file: /srv/q/LogExecucao_1.txt"));
    EXPECT_EQ(TextoFinal(QStringLiteral("SQL Finalizado."), 67, log, 2),
              QStringLiteral("SQL Finalizado.\nFailures logged: 67\nLog file: /srv/q/LogExecucao_1.txt\n"
                             "Keyed statements that took effect without their ledger record: 2 (the next run will "
                             "log them as failures)"));
    // A build without catalogue texts still says what happened.
    EXPECT_EQ(TextoFinal(QString(), 1, log, 0),
              QStringLiteral("Failures logged: 1\nLog file: /srv/q/LogExecucao_1.txt"));
}

} // namespace
