#include "platform/ConexaoQt.h"
#include "tests/support/Firebird.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace qv;
using qv::teste::BancoFirebirdTemporario;
using qv::teste::ServidorFirebird;

namespace {

PerfilConexao PerfilFirebird(const QString &base, const QString &senha) {
    PerfilConexao p;
    p.NomeDriver = QStringLiteral("Firebird");
    p.NomeConexao = QStringLiteral("FBConnection");
    p.Parametros = QStringList{QStringLiteral("DataBase=") + base, QStringLiteral("User_Name=sysdba"),
                               QStringLiteral("Password=") + senha};
    return p;
}

// The same round of work on any Firebird connection.
void ExercitaConexao(ConexaoBanco &c) {
    auto sql = c.CriaConjunto();
    sql->DefineTexto(QStringLiteral("  CREATE TABLE FAT_CLIENTE (COD INTEGER NOT NULL, NOME VARCHAR(40));  "));
    EXPECT_EQ(sql->Texto(), QStringLiteral("CREATE TABLE FAT_CLIENTE (COD INTEGER NOT NULL, NOME VARCHAR(40));"));
    sql->ExecutaPreparado();
    c.ExecutaDireto(QStringLiteral("ALTER TABLE FAT_CLIENTE ADD DTA_CADASTRO TIMESTAMP"));

    sql->DefineTexto(QStringLiteral("insert into FAT_CLIENTE (COD, NOME, DTA_CADASTRO) values (:COD, :NOME, :DTA)"));
    const QDateTime quando(QDate(2026, 3, 7), QTime(14, 5, 9));
    sql->DefineParametro(QStringLiteral("COD"), 7);
    sql->DefineParametro(QStringLiteral("NOME"), QStringLiteral("Oficina São João; 'x'"));
    sql->DefineParametro(QStringLiteral("DTA"), quando);
    sql->ExecutaPreparado();

    sql->DefineTexto(QStringLiteral("select COD, NOME, DTA_CADASTRO, null VAZIO from FAT_CLIENTE"));
    sql->Abre();
    ASSERT_TRUE(sql->TemLinha());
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
    try {
        sql->ExecutaPreparado();
        ADD_FAILURE() << "the insert should have failed";
    } catch (const Erro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("TABELA_QUE_NAO_EXISTE"))) << e.what();
    }

    // After a reconnection the datasets made before still work.
    int conexoes = 0;
    c.AposConectar = [&] { ++conexoes; };
    c.Fecha();
    EXPECT_FALSE(c.Aberta());
    EXPECT_THROW(c.ExecutaDireto(QStringLiteral("select 1 from rdb$database")), Erro);
    c.Abre();
    EXPECT_EQ(conexoes, 1);
    sql->DefineTexto(QStringLiteral("select count(*) N from FAT_CLIENTE"));
    sql->Abre();
    EXPECT_EQ(sql->CampoInteiro(QStringLiteral("N")), 1);
    c.FechaTodosConjuntos();
    EXPECT_FALSE(sql->Aberto());
}

} // namespace

TEST(ConexaoQt, FirebirdEmbutido) {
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
        ConexaoQt errada;
        errada.DefinePerfil(PerfilFirebird(servidor.Endereco(caminho), QStringLiteral("senha-errada")));
        try {
            errada.Abre();
            ADD_FAILURE() << "a wrong password must be refused";
        } catch (const Erro &e) {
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
    sql->DefineTexto(QStringLiteral("INSERT INTO T (COD) VALUES (2);"));
    sql->ExecutaPreparado();
    for (int vez = 0; vez < 2; ++vez) {
        sql->DefineTexto(QStringLiteral("ALTER TABLE T ALTER NOME SET NOT NULL;"));
        try {
            sql->ExecutaPreparado();
            ADD_FAILURE() << "NOT NULL over a NULL value must fail";
        } catch (const Erro &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("NULLs present"))) << e.what();
        }
    }
    c.ExecutaDireto(QStringLiteral("ALTER TABLE T ALTER NOME TYPE VARCHAR(50)"));
    sql->DefineTexto(QStringLiteral("INSERT INTO T (COD) VALUES (3)"));
    sql->ExecutaPreparado();
    sql->DefineTexto(QStringLiteral("select count(*) N from T where NOME is null"));
    sql->Abre();
    EXPECT_EQ(sql->CampoInteiro(QStringLiteral("N")), 2);
}

TEST(ConexaoQt, DriverAusenteEFalhaComumDeAbertura) {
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
    auto m = c.Mapeia(p);
    EXPECT_EQ(m.DriverQt, QStringLiteral("QODBC"));
    EXPECT_EQ(m.NomeBanco, QStringLiteral("DRIVER={FreeTDS};SERVER=srv;DATABASE=loja;UID=QRX;PWD={a;b};"));
    p.NomeDriver = QStringLiteral("DevartSQLServer");
    EXPECT_TRUE(c.Mapeia(p).NomeBanco.startsWith(QStringLiteral("DRIVER={ODBC Driver 18 for SQL Server};")));
    p.NomeDriver = QStringLiteral("Firebird");
    EXPECT_EQ(c.Mapeia(p).DriverQt, QStringLiteral("QIBASE"));
    p.NomeDriver = QStringLiteral("ORACLE");
    EXPECT_TRUE(c.Mapeia(p).NomeBanco.startsWith(QStringLiteral("DRIVER={Oracle};DBQ=loja;")));
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
