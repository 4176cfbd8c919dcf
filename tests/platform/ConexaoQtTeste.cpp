#include "EscutaTds.h"
#include "platform/ConexaoQt.h"
#include "tests/support/Firebird.h"
#include "tests/support/ImpressaoQString.h"
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace qv;
using qv::teste::BancoFirebirdTemporario;
using qv::teste::PerfilFirebird;
using qv::teste::ServidorFirebird;

namespace {

// The same round of work on any Firebird connection.
void ExercitaConexao(ConexaoBanco &c) {
    auto sql = c.CriaConjunto();
    // The outer blanks are there to be trimmed by DefineTexto; the closing semicolon stays in the
    // text and must not disturb the execution.
    sql->DefineTexto(QStringLiteral("  CREATE TABLE FAT_CLIENTE (COD INTEGER NOT NULL, NOME VARCHAR(40));  "));
    EXPECT_EQ(sql->Texto(), QStringLiteral("CREATE TABLE FAT_CLIENTE (COD INTEGER NOT NULL, NOME VARCHAR(40));"));
    sql->ExecutaPreparado();
    // Runs outside the dataset on the table just created, so the CREATE has to be in effect as
    // soon as ExecutaPreparado returns.
    c.ExecutaDireto(QStringLiteral("ALTER TABLE FAT_CLIENTE ADD DTA_CADASTRO TIMESTAMP"));

    sql->DefineTexto(QStringLiteral("insert into FAT_CLIENTE (COD, NOME, DTA_CADASTRO) values (:COD, :NOME, :DTA)"));
    const QDateTime quando(QDate(2026, 3, 7), QTime(14, 5, 9));
    sql->DefineParametro(QStringLiteral("COD"), 7);
    // The semicolon and quotes would split or end a statement if the value were pasted into the
    // SQL; bound as a parameter, it must come back unchanged.
    sql->DefineParametro(QStringLiteral("NOME"), QStringLiteral("Oficina São João; 'x'"));
    sql->DefineParametro(QStringLiteral("DTA"), quando);
    sql->ExecutaPreparado();

    // The constant null column shows how nulls are read: CampoTexto gives an empty string and
    // CampoInteiro gives 0, so neither call alone tells a null from a real empty or zero value.
    sql->DefineTexto(QStringLiteral("select COD, NOME, DTA_CADASTRO, null VAZIO from FAT_CLIENTE"));
    sql->Abre();
    ASSERT_TRUE(sql->TemLinha());
    // Column lookup ignores case. An unknown name is only a false answer here, while asking Campo
    // for its value throws, so optional columns have to be tested first.
    EXPECT_TRUE(sql->TemColuna(QStringLiteral("nome")));
    EXPECT_FALSE(sql->TemColuna(QStringLiteral("RELEASE")));
    EXPECT_EQ(sql->CampoInteiro(QStringLiteral("COD")), 7);
    EXPECT_EQ(sql->CampoTexto(QStringLiteral("NOME")), QStringLiteral("Oficina São João; 'x'"));
    EXPECT_EQ(sql->CampoDataHora(QStringLiteral("DTA_CADASTRO")), quando);
    EXPECT_EQ(sql->CampoTexto(QStringLiteral("VAZIO")), QString());
    EXPECT_EQ(sql->CampoInteiro(QStringLiteral("VAZIO")), 0);
    EXPECT_THROW(sql->Campo(QStringLiteral("NAO_EXISTE")), Erro);
    sql->Proxima();
    EXPECT_FALSE(sql->TemLinha());

    // A failed statement carries the engine's own message.
    sql->DefineTexto(QStringLiteral("insert into TABELA_QUE_NAO_EXISTE values (1)"));
    // The table name can only have come from the refused statement or the engine's text, so
    // finding it shows that the cause was not replaced by a general message.
    try {
        sql->ExecutaPreparado();
        ADD_FAILURE() << "the insert should have failed";
    } catch (const Erro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("TABELA_QUE_NAO_EXISTE"))) << e.what();
    }

    // After a reconnection the datasets made before still work.
    int conexoes = 0;
    // Counting starts after the caller's own Abre, so the single reopening below must leave 1.
    c.AposConectar = [&] { ++conexoes; };
    c.Fecha();
    EXPECT_FALSE(c.Aberta());
    EXPECT_THROW(c.ExecutaDireto(QStringLiteral("select 1 from rdb$database")), Erro);
    c.Abre();
    EXPECT_EQ(conexoes, 1);
    // The count is 1 because the row inserted before the connection was closed had been committed;
    // the failed insert aimed at another table and adds nothing.
    sql->DefineTexto(QStringLiteral("select count(*) N from FAT_CLIENTE"));
    sql->Abre();
    EXPECT_EQ(sql->CampoInteiro(QStringLiteral("N")), 1);
    // Closes the dataset while the connection itself stays open, which sets this call apart from
    // Fecha.
    c.FechaTodosConjuntos();
    EXPECT_FALSE(sql->Aberto());
}

} // namespace

TEST(ConexaoQt, FirebirdEmbutido) {
    // Declared before the connection so that it is destroyed after it: the temporary database must
    // outlive whoever has it open. The password given below is arbitrary, since the embedded
    // engine does not check it.
    BancoFirebirdTemporario banco;
    ConexaoQt c;
    c.DefinePerfil(PerfilFirebird(banco.Caminho(), QStringLiteral("qualquer")));
    c.Abre();
    ExercitaConexao(c);
}

TEST(ConexaoQt, ServidorFirebirdPrivadoAutenticaDeVerdade) {
    ServidorFirebird servidor(QStringLiteral("Segr3do-de-teste"));
    const QString caminho = servidor.CriaBanco(QStringLiteral("SERVIDOR.FDB"));
    {
        // The refused connection lives in its own block and is gone before the good one opens the
        // same database.
        ConexaoQt errada;
        errada.DefinePerfil(PerfilFirebird(servidor.Endereco(caminho), QStringLiteral("senha-errada")));
        try {
            errada.Abre();
            ADD_FAILURE() << "a wrong password must be refused";
        } catch (const Erro &e) {
            // The message has to point to the password as the cause without repeating the one that
            // was tried.
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("password"), Qt::CaseInsensitive)) << e.what();
            EXPECT_FALSE(e.Mensagem().contains(QStringLiteral("senha-errada")));
        }
    }
    ConexaoQt c;
    c.DefinePerfil(PerfilFirebird(servidor.Endereco(caminho), QStringLiteral("Segr3do-de-teste")));
    c.Abre();
    ExercitaConexao(c);

    // The server going away is an ordinary failure of the next statement.
    servidor.Para();
    EXPECT_THROW(c.ExecutaDireto(QStringLiteral("select 1 from rdb$database")), Erro);
    servidor.Inicia();
    c.Fecha();
    c.Abre();
    c.ExecutaDireto(QStringLiteral("select 1 from rdb$database"));
}

// A server that accepts the connection and never answers (its program
// stopped or hung, or something else listening on its port): the attach
// ends after the limit, saying what to check, where it used to wait for good
// (the client's second try on a new socket included). A second attach to
// the same silent server is given up within a second or two; once the
// server answers again, one goes through.
TEST(ConexaoQt, ServidorQueNaoRespondeAAnexacao) {
    ServidorFirebird servidor(QStringLiteral("Segr3do-de-teste"));
    const QString caminho = servidor.CriaBanco(QStringLiteral("MUDO.FDB"));
    // A port where connections are accepted by the kernel and never read.
    const int mudo = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(mudo, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    ASSERT_EQ(bind(mudo, reinterpret_cast<sockaddr *>(&endereco), tamanho), 0);
    ASSERT_EQ(listen(mudo, 8), 0);
    ASSERT_EQ(getsockname(mudo, reinterpret_cast<sockaddr *>(&endereco), &tamanho), 0);
    const QString portaMuda = QStringLiteral("localhost/%1:%2").arg(ntohs(endereco.sin_port)).arg(caminho);

    // How long an attempt to attach took to fail, -1 when it did not.
    const auto falhaEm = [](ConexaoQt &c) -> qint64 {
        QElapsedTimer relogio;
        relogio.start();
        try {
            c.Abre();
        } catch (const Erro &e) {
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("The database server sent no answer for 5 s")))
                << e.what();
            EXPECT_FALSE(c.Aberta());
            return relogio.elapsed();
        }
        return -1;
    };
    servidor.Congela(true);
    for (const QString &base : {servidor.Endereco(caminho), portaMuda}) {
        ConexaoQt c;
        c.DefinePerfil(PerfilFirebird(base, QStringLiteral("Segr3do-de-teste")));
        // A limit well above the second's, so that a loaded machine (the
        // suite runs cases side by side) cannot blur the two.
        c.SegundosParaAnexar = 5;
        const qint64 primeira = falhaEm(c);
        EXPECT_GE(primeira, 5000) << base.toStdString();
        EXPECT_LT(primeira, 15000) << base.toStdString();
        const qint64 segunda = falhaEm(c);
        EXPECT_GE(segunda, 0) << base.toStdString();
        EXPECT_LT(segunda, 5000) << base.toStdString();
    }
    close(mudo);

    servidor.Congela(false);
    ConexaoQt c;
    c.DefinePerfil(PerfilFirebird(servidor.Endereco(caminho), QStringLiteral("Segr3do-de-teste")));
    c.Abre();
    c.ExecutaDireto(QStringLiteral("select 1 from rdb$database"));
}

// Firebird refuses some schema changes only at commit; that refusal must
// reach the caller, and the table must not stay blocked afterwards.
TEST(ConexaoQt, FirebirdRecusaNoCommitEhFalhaENaoBloqueiaATabela) {
    BancoFirebirdTemporario banco;
    ConexaoQt c;
    c.DefinePerfil(PerfilFirebird(banco.Caminho(), QStringLiteral("x")));
    c.Abre();
    auto sql = c.CriaConjunto();
    sql->DefineTexto(QStringLiteral("CREATE TABLE T (COD INTEGER, NOME VARCHAR(40));"));
    sql->ExecutaPreparado();
    // Leaves NOME null, and that stored null is what makes the NOT NULL change below impossible.
    sql->DefineTexto(QStringLiteral("INSERT INTO T (COD) VALUES (2);"));
    sql->ExecutaPreparado();
    // The second round must meet the same refusal. If the first had left its transaction open, the
    // table would be in use and the message would speak of that instead of the nulls.
    for (int vez = 0; vez < 2; ++vez) {
        sql->DefineTexto(QStringLiteral("ALTER TABLE T ALTER NOME SET NOT NULL;"));
        try {
            sql->ExecutaPreparado();
            ADD_FAILURE() << "NOT NULL over a NULL value must fail";
        } catch (const Erro &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("NULLs present"))) << e.what();
        }
    }
    // Changes the very column whose alteration failed, which works only if nothing of the failed
    // attempt still holds the table.
    c.ExecutaDireto(QStringLiteral("ALTER TABLE T ALTER NOME TYPE VARCHAR(50)"));
    sql->DefineTexto(QStringLiteral("INSERT INTO T (COD) VALUES (3)"));
    sql->ExecutaPreparado();
    sql->DefineTexto(QStringLiteral("select count(*) N from T where NOME is null"));
    sql->Abre();
    // Both rows, COD 2 and COD 3, have a null NOME; the second could be inserted only because the
    // refused constraint is not in force.
    EXPECT_EQ(sql->CampoInteiro(QStringLiteral("N")), 2);
}

// A statement kept prepared on Firebird is the client's own, outside Qt's
// driver (for the types it binds there): what it stores must be what Qt's
// one-off execution stores, value for value, on every execution.
TEST(ConexaoQt, FirebirdMantidoGravaOMesmoQueUmaExecucaoAvulsa) {
    BancoFirebirdTemporario banco;
    ConexaoQt c;
    c.DefinePerfil(PerfilFirebird(banco.Caminho(), QStringLiteral("x")));
    c.Abre();
    c.ExecutaDireto(QStringLiteral(
        "CREATE TABLE T (CASO INTEGER, ORIGEM VARCHAR(10), ID VARCHAR(20), "
        "TXT BLOB SUB_TYPE TEXT CHARACTER SET WIN1252, BIN BLOB SUB_TYPE BINARY, TS TIMESTAMP, N INTEGER)"));
    QString longo;
    while (longo.size() < 70000) longo += QStringLiteral("São João; 'x' :NAO_E_PARAMETRO ");
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) bytes += char(i);
    const QDateTime quando(QDate(2026, 3, 7), QTime(14, 5, 9, 123));
    const QString todos = QStringLiteral("insert into T (CASO, ORIGEM, ID, TXT, BIN, TS) values (%1, :O, :ID, :TXT, "
                                         ":BIN, :TS)");
    struct Caso {
        const char *nome;
        QString texto;
        std::vector<std::pair<QString, QVariant>> valores;
    };
    const Caso casos[] = {
        {"text, a long text blob, a binary blob, a timestamp",
         todos,
         {{"ID", QStringLiteral("Ação nº 1 'x'")}, {"TXT", longo}, {"BIN", bytes}, {"TS", quando}}},
        {"a short text blob and a short binary blob (sent as text parameters)",
         todos,
         {{"ID", QStringLiteral("curtos")}, {"TXT", QStringLiteral("Ação nº 2; 'x'")}, {"BIN", bytes}, {"TS", quando}}},
        {"nulls", todos, {{"ID", QVariant()}, {"TXT", QVariant()}, {"BIN", QVariant()}, {"TS", QVariant()}}},
        {"a parameter missing binds null", todos, {{"ID", QStringLiteral("sem TS")}, {"TXT", QStringLiteral("t")}}},
        {"an empty text", todos, {{"ID", QString(QLatin1String(""))}, {"TXT", QString(QLatin1String(""))}}},
        {"one name twice",
         QStringLiteral("insert into T (CASO, ORIGEM, ID, TXT) values (%1, :O, :ID, :ID)"),
         {{"ID", QStringLiteral("duas vezes")}}},
        {"an integer (taken by Qt's driver)",
         QStringLiteral("insert into T (CASO, ORIGEM, ID, N) values (%1, :O, :ID, :N)"),
         {{"ID", QStringLiteral("inteiro")}, {"N", 42}}},
    };
    int numero = 0;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        ++numero;
        auto sql = c.CriaConjunto();
        sql->DefineTexto(k.texto.arg(numero));
        for (const auto &[nome, valor] : k.valores) sql->DefineParametro(nome, valor);
        sql->DefineParametro(QStringLiteral("O"), QStringLiteral("avulso"));
        sql->ExecutaPreparado();
        for (const char *origem : {"mantido1", "mantido2"}) {
            sql->DefineParametro(QStringLiteral("O"), QString::fromLatin1(origem));
            sql->ExecutaPreparadoMantido();
        }
        sql->Fecha();

        sql->DefineTexto(
            QStringLiteral("select ORIGEM, ID, TXT, BIN, TS, N from T where CASO = %1 order by ORIGEM").arg(numero));
        sql->Abre();
        std::vector<std::vector<QVariant>> linhas;
        for (; sql->TemLinha(); sql->Proxima()) {
            std::vector<QVariant> l;
            for (int i = 0; i < 6; ++i) l.push_back(sql->CampoIndice(i));
            linhas.push_back(l);
        }
        ASSERT_EQ(linhas.size(), 3u);
        EXPECT_EQ(linhas[0][0].toString(), QStringLiteral("avulso"));
        for (std::size_t i = 1; i < 3; ++i)
            for (int col = 1; col < 6; ++col) {
                EXPECT_EQ(linhas[i][col].isNull(), linhas[0][col].isNull()) << "column " << col;
                EXPECT_EQ(linhas[i][col], linhas[0][col])
                    << "column " << col << " of " << linhas[i][0].toString().toStdString();
            }
        // And what the one-off execution stored is the value given.
        auto valor = [&](const char *nome) {
            for (const auto &[n, v] : k.valores)
                if (n == QLatin1String(nome)) return v;
            return QVariant();
        };
        EXPECT_EQ(linhas[0][1].toString(), valor("ID").toString());
        if (valor("TXT").isValid()) {
            EXPECT_EQ(linhas[0][2].toString(), valor("TXT").toString());
        }
        EXPECT_EQ(linhas[0][3].toByteArray(), valor("BIN").toByteArray());
        EXPECT_EQ(linhas[0][4].toDateTime(), valor("TS").toDateTime());
    }

    // One kept statement given a blob's value that fits a text parameter,
    // then one that does not, then a short one again.
    auto sql = c.CriaConjunto();
    sql->DefineTexto(QStringLiteral("insert into T (CASO, ORIGEM, TXT) values (99, :O, :TXT)"));
    const QString textos[] = {QStringLiteral("curto"), longo, QString(32765, QLatin1Char('x')),
                              QString(32766, QLatin1Char('y')), QStringLiteral("curto de novo")};
    for (int i = 0; i < 5; ++i) {
        sql->DefineParametro(QStringLiteral("O"), QString::number(i));
        sql->DefineParametro(QStringLiteral("TXT"), textos[i]);
        sql->ExecutaPreparadoMantido();
    }
    sql->DefineTexto(QStringLiteral("select TXT from T where CASO = 99 order by ORIGEM"));
    sql->Abre();
    for (const QString &texto : textos) {
        ASSERT_TRUE(sql->TemLinha());
        EXPECT_EQ(sql->CampoTexto(QStringLiteral("TXT")), texto);
        sql->Proxima();
    }
    EXPECT_FALSE(sql->TemLinha());
}

// A select on Firebird is read by the client here, outside Qt's driver: each
// value must reach the callers of the type, nullness and value Qt's driver
// gives, column for column.
TEST(ConexaoQt, FirebirdLeituraDaOsValoresDoDriverDoQt) {
    BancoFirebirdTemporario banco;
    ConexaoQt c;
    c.DefinePerfil(PerfilFirebird(banco.Caminho(), QStringLiteral("x")));
    c.Abre();
    c.ExecutaDireto(QStringLiteral(
        "CREATE TABLE T (CASO INTEGER, VC VARCHAR(20), CH CHAR(6), NOMEFSS CHAR(8) CHARACTER SET UNICODE_FSS, "
        "SI SMALLINT, IT INTEGER, BI BIGINT, N2 NUMERIC(9,2), N4 NUMERIC(18,4), N1 NUMERIC(4,1), FL FLOAT, "
        "DP DOUBLE PRECISION, TS TIMESTAMP, DT DATE, TM TIME, BO BOOLEAN)"));
    c.ExecutaDireto(QStringLiteral(
        "insert into T values (1, 'São João ''x''', 'çã', 'RDB$X', -7, 2147483647, 9223372036854775807, "
        "1234567.89, -98765.4321, -12.3, 1.5, 0.1, '2026-03-07 14:05:09.123', '1858-11-17', '23:59:59.999', true)"));
    c.ExecutaDireto(QStringLiteral("insert into T values (2, '', '', '', 0, 0, 0, 0, 0, 0, 0, 0, "
                                   "'1900-01-01 00:00:00', '2100-12-31', '00:00:00', false)"));
    c.ExecutaDireto(QStringLiteral("insert into T (CASO) values (3)"));
    const char *colunas[] = {"VC",
                             "CH",
                             "NOMEFSS",
                             "SI",
                             "IT",
                             "BI",
                             "N2",
                             "N4",
                             "N1",
                             "FL",
                             "DP",
                             "TS",
                             "DT",
                             "TM",
                             "BO",
                             "count(*) over ()",
                             "null",
                             "trim(CH)",
                             "cast(N2 as varchar(30))",
                             "rdb$get_context('SYSTEM', 'ENGINE_VERSION')"};
    auto sql = c.CriaConjunto();
    qint64 leitura = 0; // the transaction the dataset read in, every time the same and not Qt's
    for (const char *coluna : colunas) {
        const QString texto =
            QStringLiteral("select %1, current_transaction from T order by CASO").arg(QLatin1String(coluna));
        QSqlQuery qt(c.Banco());
        qt.setForwardOnly(true);
        ASSERT_TRUE(qt.exec(texto)) << coluna;
        sql->DefineTexto(texto);
        sql->Abre();
        for (int linha = 1; linha <= 3; ++linha) {
            ASSERT_TRUE(qt.next());
            ASSERT_TRUE(sql->TemLinha()) << coluna;
            const QVariant esperado = qt.value(0);
            const QVariant lido = sql->CampoIndice(0);
            EXPECT_EQ(lido.metaType(), esperado.metaType()) << coluna << ", row " << linha;
            EXPECT_EQ(lido.isNull(), esperado.isNull()) << coluna << ", row " << linha;
            EXPECT_EQ(lido, esperado) << coluna << ", row " << linha << ": " << lido.toString().toStdString() << " / "
                                      << esperado.toString().toStdString();
            EXPECT_TRUE(sql->TemColuna(qt.record().fieldName(0).toLower())) << qt.record().fieldName(0).toStdString();
            if (leitura == 0) leitura = sql->CampoInteiro(QStringLiteral("CURRENT_TRANSACTION"));
            EXPECT_EQ(sql->CampoInteiro(QStringLiteral("CURRENT_TRANSACTION")), leitura) << coluna;
            EXPECT_NE(qt.value(1).toLongLong(), leitura) << coluna;
            sql->Proxima();
        }
        EXPECT_FALSE(qt.next());
        EXPECT_FALSE(sql->TemLinha());
        EXPECT_TRUE(sql->Aberto());
        sql->Fecha();
        EXPECT_FALSE(sql->Aberto());
    }
    // A select of a large object, and a statement with result values that is
    // no select, still read as Qt's driver reads them.
    c.ExecutaDireto(QStringLiteral("CREATE TABLE B (TXT BLOB SUB_TYPE TEXT)"));
    c.ExecutaDireto(QStringLiteral("insert into B values ('texto de um objeto grande')"));
    c.ExecutaDireto(QStringLiteral("CREATE PROCEDURE P RETURNS (R INTEGER) AS BEGIN R = 42; END"));
    sql->DefineTexto(QStringLiteral("select TXT from B"));
    sql->Abre();
    EXPECT_EQ(sql->CampoTexto(QStringLiteral("TXT")), QStringLiteral("texto de um objeto grande"));
    sql->DefineTexto(QStringLiteral("execute procedure P"));
    sql->Abre();
    EXPECT_EQ(sql->CampoInteiro(QStringLiteral("R")), 42);
}

// The selects of a connection share one read-only transaction that lasts
// until the connection closes, and still see every schema change and row
// the connection committed since it began; never what the connection's open
// transaction has not committed. A table read before can be dropped, and
// the monitoring tables are read as they stand.
TEST(ConexaoQt, FirebirdLeiturasNumaTransacaoQueVeOQueFoiConfirmado) {
    BancoFirebirdTemporario banco;
    ConexaoQt c;
    c.DefinePerfil(PerfilFirebird(banco.Caminho(), QStringLiteral("x")));
    c.Abre();
    auto sql = c.CriaConjunto();
    auto transacao = [&] {
        sql->DefineTexto(QStringLiteral("select current_transaction T from rdb$database"));
        sql->Abre();
        return sql->CampoInteiro(QStringLiteral("T"));
    };
    auto obrigatoria = [&] {
        sql->DefineTexto(QStringLiteral("select coalesce(RDB$NULL_FLAG, 0) N from RDB$RELATION_FIELDS where "
                                        "RDB$RELATION_NAME = 'T' and RDB$FIELD_NAME = 'NOME'"));
        sql->Abre();
        return sql->TemLinha() ? sql->CampoInteiro(QStringLiteral("N")) : -1;
    };
    const qint64 leitura = transacao();
    EXPECT_EQ(obrigatoria(), -1);
    c.ExecutaDireto(QStringLiteral("CREATE TABLE T (COD INTEGER NOT NULL, NOME VARCHAR(40))"));
    EXPECT_EQ(obrigatoria(), 0);
    c.ExecutaDireto(QStringLiteral("ALTER TABLE T ALTER NOME SET NOT NULL"));
    EXPECT_EQ(obrigatoria(), 1);
    EXPECT_EQ(transacao(), leitura);

    // It reads what was committed: never the connection's open transaction.
    sql->DefineTexto(QStringLiteral("select count(*) N from T"));
    sql->Abre();
    EXPECT_EQ(sql->CampoInteiro(QStringLiteral("N")), 0);
    ASSERT_TRUE(c.IniciaTransacao());
    c.ExecutaDireto(QStringLiteral("insert into T values (1, 'um')"));
    sql->Abre();
    EXPECT_EQ(sql->CampoInteiro(QStringLiteral("N")), 0);
    c.ConfirmaTransacao();
    sql->Abre();
    EXPECT_EQ(sql->CampoInteiro(QStringLiteral("N")), 1);
    EXPECT_EQ(transacao(), leitura);

    // Firebird refuses to drop a table another transaction of the
    // attachment has read: a drop ends the reads' transaction first, unless
    // a select still giving rows holds it.
    auto outro = c.CriaConjunto();
    outro->DefineTexto(QStringLiteral("select COD from T"));
    outro->Abre();
    ASSERT_TRUE(outro->TemLinha());
    c.ExecutaDireto(QStringLiteral("CREATE TABLE U (COD INTEGER)"));
    EXPECT_THROW(c.ExecutaDireto(QStringLiteral("DROP TABLE T")), Erro);
    EXPECT_EQ(outro->CampoInteiro(QStringLiteral("COD")), 1);
    outro->Proxima();
    EXPECT_FALSE(outro->TemLinha());
    sql->DefineTexto(QStringLiteral("select count(*) N from U"));
    sql->Abre();
    EXPECT_EQ(transacao(), leitura);
    sql->DefineTexto(QStringLiteral(" drop table T"));
    sql->ExecutaPreparado();
    c.ExecutaDireto(QStringLiteral("DROP TABLE U"));
    EXPECT_EQ(obrigatoria(), -1);
    const qint64 depoisDaRemocao = transacao();
    EXPECT_NE(depoisDaRemocao, leitura);

    // A select that fails raises the engine's words; the reads go on.
    sql->DefineTexto(QStringLiteral("select X from TABELA_QUE_NAO_EXISTE"));
    try {
        sql->Abre();
        ADD_FAILURE() << "the select should have failed";
    } catch (const Erro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("TABELA_QUE_NAO_EXISTE"))) << e.what();
    }
    EXPECT_FALSE(sql->Aberto());
    EXPECT_EQ(transacao(), depoisDaRemocao);

    // The monitoring tables are a picture the engine takes once in a
    // transaction: each read of them sees them as they are now.
    auto variaveis = [&](const char *nova) {
        sql->DefineTexto(QStringLiteral("select rdb$set_context('USER_SESSION', '%1', 'x') from rdb$database")
                             .arg(QLatin1String(nova)));
        sql->Abre();
        sql->DefineTexto(QStringLiteral("select count(*) N from MON$CONTEXT_VARIABLES where MON$ATTACHMENT_ID = "
                                        "CURRENT_CONNECTION and MON$VARIABLE_NAME starting with 'QV'"));
        sql->Abre();
        return sql->CampoInteiro(QStringLiteral("N"));
    };
    EXPECT_EQ(variaveis("QV1"), 1);
    EXPECT_EQ(variaveis("QV2"), 2);

    // A reconnection ends it; the next read starts another.
    const qint64 antes = transacao();
    c.Fecha();
    c.Abre();
    EXPECT_NE(transacao(), antes);
}

TEST(ConexaoQt, DriverAusenteEFalhaComumDeAbertura) {
    // A driver that Qt cannot load has to surface as Erro from Abre, like a refused login, so
    // callers need only one way of handling a failed opening.
    ConexaoQt c;
    PerfilConexao p;
    p.NomeDriver = QStringLiteral("DevartOracle"); // QOCI is not built on this machine
    p.Parametros = QStringList{QStringLiteral("DataBase=ORCL"), QStringLiteral("Password=x")};
    c.DefinePerfil(p);
    EXPECT_THROW(c.Abre(), Erro);
    EXPECT_FALSE(c.Aberta());
}

TEST(ConexaoQt, MapeamentoDosPerfis) {
    ConexaoQt c;
    PerfilConexao p;
    p.NomeDriver = QStringLiteral("MSSQL");
    p.Parametros = QStringList{QStringLiteral("HostName=srv"), QStringLiteral("DataBase=loja"),
                               QStringLiteral("User_Name=QRX"), QStringLiteral("Password=a;b")};
    // Mapeia only translates a profile into Qt's driver name and database string, so no server is
    // needed and the connection is never opened.
    auto m = c.Mapeia(p);
    EXPECT_EQ(m.DriverQt, QStringLiteral("QODBC"));
    EXPECT_EQ(m.NomeBanco, QStringLiteral("DRIVER={FreeTDS};SERVER={srv};DATABASE={loja};UID={QRX};PWD={a;b};"));
    // From here on only the driver name changes; the parameters stay, which shows that it alone
    // selects the Qt driver and the layout of the string.
    p.NomeDriver = QStringLiteral("DevartSQLServer");
    EXPECT_TRUE(c.Mapeia(p).NomeBanco.startsWith(QStringLiteral("DRIVER={ODBC Driver 18 for SQL Server};")));
    p.NomeDriver = QStringLiteral("Firebird");
    EXPECT_EQ(c.Mapeia(p).DriverQt, QStringLiteral("QIBASE"));
    p.NomeDriver = QStringLiteral("ORACLE");
    // In the Oracle layout the DataBase value goes into DBQ and the host is not written at all.
    EXPECT_TRUE(c.Mapeia(p).NomeBanco.startsWith(QStringLiteral("DRIVER={Oracle};DBQ={loja};")));
}

PerfilConexao PerfilOdbc(const char *driver, const QString &usuario, const QString &senha) {
    // Host and database carry a semicolon and a closing brace on purpose, so that the quoting is
    // tested on every value and not just on the password.
    PerfilConexao p;
    p.NomeDriver = QString::fromLatin1(driver);
    p.Parametros = QStringList{QStringLiteral("HostName=srv;1"), QStringLiteral("DataBase=lo}ja"),
                               QStringLiteral("User_Name=") + usuario, QStringLiteral("Password=") + senha};
    return p;
}

// Every value braced, "}" doubled by the ODBC rules (FreeTDS reads braces
// its own way: no doubling), and user and password only in the string, so
// Qt appends no second, unbraced UID/PWD of its own.
TEST(ConexaoQt, CadeiasOdbcComChavesEmCadaValor) {
    // Where Qt's own DB2 driver is installed the DB2 profile goes to it instead of ODBC, so the
    // expected string applies only on machines without it.
    const bool db2Proprio = QSqlDatabase::isDriverAvailable(QStringLiteral("QDB2"));
    // Example of the doubling: the password };PWD=x becomes }};PWD=x and, once wrapped,
    // {}};PWD=x}, so the inner PWD stays part of the value. The MSSQL rows keep a lone brace, and
    // x} simply gives {x}}.
    const struct {
        const char *perfil;
        QString senha;
        QString esperado;
    } casos[] = {
        {"DevartSQLServer", "a;b}c{=d",
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER={srv;1};DATABASE={lo}}ja};UID={QRX};PWD={a;b}}c{=d};"},
        {"DevartSQLServer", "};PWD=x",
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER={srv;1};DATABASE={lo}}ja};"
         "UID={QRX};PWD={}};PWD=x};"},
        {"ORACLE", " x}}y ", "DRIVER={Oracle};DBQ={lo}}ja};UID={QRX};PWD={ x}}}}y };"},
        {"ORACLE", "{", "DRIVER={Oracle};DBQ={lo}}ja};UID={QRX};PWD={{};"},
        {"DB2", "p=q;r}", "DRIVER={IBM DB2 ODBC DRIVER};DATABASE={lo}}ja};UID={QRX};PWD={p=q;r}}};"},
        {"MSSQL", "a;b}c{=d", "DRIVER={FreeTDS};SERVER={srv;1};DATABASE={lo}ja};UID={QRX};PWD={a;b}c{=d};"},
        {"MSSQL", "x}", "DRIVER={FreeTDS};SERVER={srv;1};DATABASE={lo}ja};UID={QRX};PWD={x}};"},
    };
    ConexaoQt c;
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.perfil) + " " + caso.senha.toStdString());
        const auto m = c.Mapeia(PerfilOdbc(caso.perfil, QStringLiteral("QRX"), caso.senha));
        if (db2Proprio && QLatin1String(caso.perfil) == QLatin1String("DB2")) {
            EXPECT_EQ(m.DriverQt, QStringLiteral("QDB2"));
            continue;
        }
        EXPECT_EQ(m.DriverQt, QStringLiteral("QODBC"));
        EXPECT_EQ(m.NomeBanco, caso.esperado);
        EXPECT_EQ(m.Usuario, QString());
        EXPECT_EQ(m.Senha, QString());
    }

    // A value FreeTDS could only cut is refused, without showing it.
    for (const QString &senha : {QStringLiteral("a};b"), QStringLiteral("s3};"), QStringLiteral("x};}")}) {
        // Each of these passwords contains a closing brace followed by a semicolon, the pair at
        // which FreeTDS ends a braced value; a};b would arrive as a. Since it has no way to escape
        // the pair, Mapeia must throw. A brace followed by something else, as in the table above,
        // is accepted.
        try {
            c.Mapeia(PerfilOdbc("MSSQL", QStringLiteral("QRX"), senha));
            ADD_FAILURE() << "FreeTDS cannot read " << senha.toStdString();
        } catch (const Erro &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("password"))) << e.what();
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("FreeTDS"))) << e.what();
            EXPECT_FALSE(e.Mensagem().contains(senha)) << e.what();
        }
    }
}

// The real FreeTDS driver, through Qt's ODBC driver, logs in to a listener
// that records what arrives: user and password whole, once, whatever they
// hold.
TEST(ConexaoQt, FreeTDSRecebeASenhaInteira) {
    teste::EscutaTds escuta;
    // Kept for the end of the test, because the variable belongs to the whole process. A null
    // result means it was not set, which is different from set but empty, and the last lines
    // restore each case in its own way.
    const QByteArray portaAntes = qgetenv("TDSPORT");
    // FreeTDS takes the server's port from here when the string names none.
    qputenv("TDSPORT", QByteArray::number(escuta.Porta()));
    DriversOdbc drivers;
    drivers.SQLServerNativo = QStringLiteral(QV_TDSODBC);
    // Chosen to break a string that is quoted carelessly: q;PWD=outra;UID=sa would bring in a
    // second user and password, the outer blanks could be trimmed, and the accented letter tests
    // the character conversion.
    const QString senhas[] = {QStringLiteral("a;b"),           QStringLiteral("{abre"),
                              QStringLiteral("fecha}"),        QStringLiteral("x=y;z"),
                              QStringLiteral("}{;=}}"),        QStringLiteral("q;PWD=outra;UID=sa"),
                              QStringLiteral(" com brancos "), QStringLiteral("Ol\u00e1'\"\\%")};
    // The listener keeps all logins of the test in one list, so each round must add exactly one to
    // the number seen before.
    size_t vistos = 0;
    for (const QString &senha : senhas) {
        SCOPED_TRACE(senha.toStdString());
        ConexaoQt c(drivers);
        PerfilConexao p;
        p.NomeDriver = QStringLiteral("MSSQL");
        p.Parametros = QStringList{QStringLiteral("HostName=127.0.0.1"), QStringLiteral("DataBase=LOJA"),
                                   QStringLiteral("User_Name=QRX"), QStringLiteral("Password=") + senha};
        c.DefinePerfil(p);
        EXPECT_THROW(c.Abre(), Erro); // the listener hangs up after the login
        // No wait is needed: the listener stores the login before it closes the socket, and it is
        // that closing which makes Abre fail.
        const auto logins = escuta.Logins();
        ASSERT_EQ(logins.size(), vistos + 1) << "FreeTDS sent no login (or more than one)";
        EXPECT_EQ(logins.back().usuario, QStringLiteral("QRX"));
        EXPECT_EQ(logins.back().senha, senha);
        vistos = logins.size();
    }
    if (portaAntes.isNull()) qunsetenv("TDSPORT");
    else qputenv("TDSPORT", portaAntes);
}

// Qt's Firebird driver keeps the password's length in one byte: 255 bytes
// reach the engine, more are refused with the limit named, never wrapped
// round into an unrelated error.
TEST(ConexaoQt, SenhaFirebirdAte255Bytes) {
    BancoFirebirdTemporario banco;
    const struct {
        QString senha;
        bool abre;
    } casos[] = {
        {QString(255, QLatin1Char('s')), true},
        {QString(256, QLatin1Char('s')), false},
        {QString(127, QChar(u'\u00e9')) + QLatin1Char('s'), true}, // 255 bytes in UTF-8
        {QString(128, QChar(u'\u00e9')), false},                   // 128 characters, 256 bytes
    };
    // Both refused passwords are 256 bytes long, which is why one expected message serves for the
    // two. A limit counted in characters would wrongly let the 128 accented letters through.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.senha.size());
        ConexaoQt c;
        c.DefinePerfil(PerfilFirebird(banco.Caminho(), caso.senha));
        if (caso.abre) {
            // An opening that throws fails the test by itself; the statement after it shows that
            // the connection is usable and not merely marked as open.
            c.Abre();
            c.ExecutaDireto(QStringLiteral("select 1 from rdb$database"));
            continue;
        }
        try {
            c.Abre();
            ADD_FAILURE() << "a password of more than 255 bytes must be refused";
        } catch (const Erro &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("at most 255"))) << e.what();
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("256 bytes"))) << e.what();
            EXPECT_FALSE(e.Mensagem().contains(caso.senha));
        }
        // After the refusal the object must not count as open, or callers would send statements to
        // a database that was never attached.
        EXPECT_FALSE(c.Aberta());
    }
}
