#include "Auxiliares.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// The file beside the programs is the shipped one and carries the documented
// defaults; the ODBC names a site sees are the ones it can change.
TEST(Configuracoes, ArquivoDistribuidoAoLadoDosProgramas) {
    for (const char *caminho : {QUORVANE_INI_FONTE, QUORVANE_INI_PROGRAMAS}) {
        const Configuracoes c = Configuracoes::Carrega(QString::fromUtf8(caminho));
        EXPECT_EQ(c.SenhaPadraoBanco, "quartovelho") << caminho;
        EXPECT_EQ(c.SenhaAdministradorFirebird, "lorvinado") << caminho;
        EXPECT_EQ(c.SenhaAdministradorFirebirdAlternativa, "fendux") << caminho;
        EXPECT_EQ(c.Odbc.SQLServerNativo, "FreeTDS") << caminho;
        EXPECT_EQ(c.Odbc.SQLServerFornecedor, "ODBC Driver 18 for SQL Server") << caminho;
    }
}

TEST(Configuracoes, FormatoDoArquivo) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("quorvane.ini");
    teste::EscreveArquivo(ini, "; comment\r\n"
                               "[Banco]\r\n"
                               "  SenhaPadrao =  a=b;c,d  \r\n"
                               "[ firebird ]\n"
                               "SenhaAdministrador=\" com brancos \"\n"
                               "# SenhaAdministrador=comentada\n"
                               "SenhaAdministradorAlternativa=\n"
                               "[Odbc]\n"
                               "DB2=Meu DB2\n"
                               "[Livro]\n"
                               "ChavePublica=AAEC+/==\n"
                               "=sem chave\n");
    const Configuracoes c = Configuracoes::Carrega(ini);
    EXPECT_EQ(c.SenhaPadraoBanco, "a=b;c,d");
    EXPECT_EQ(c.SenhaAdministradorFirebird, " com brancos ");
    EXPECT_EQ(c.SenhaAdministradorFirebirdAlternativa, "");
    EXPECT_EQ(c.Odbc.DB2, "Meu DB2");
    EXPECT_EQ(c.Odbc.Oracle, DriversOdbc{}.Oracle);
    EXPECT_EQ(c.Valor("livro/chavepublica"), "AAEC+/==");
    EXPECT_TRUE(c.Tem("Livro/ChavePublica"));
    EXPECT_FALSE(c.Tem("Livro/Outra"));
    EXPECT_EQ(c.Valor("Livro/Outra"), "");
    EXPECT_EQ(c.Arquivo, ini);
}

// A missing secret is an error that names the setting and the file, never a
// silent empty password.
TEST(Configuracoes, ArquivoOuChaveAusente) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("quorvane.ini");
    try {
        Configuracoes::Carrega(ini);
        ADD_FAILURE() << "a missing file must raise";
    } catch (const Erro &e) {
        EXPECT_TRUE(e.Mensagem().contains(ini)) << e.what();
    }
    teste::EscreveArquivo(
        ini, "[Banco]\nSenhaPadrao=segredo1\n[Firebird]\nSenhaAdministrador=segredo2\n");
    try {
        Configuracoes::Carrega(ini);
        ADD_FAILURE() << "a missing key must raise";
    } catch (const Erro &e) {
        EXPECT_TRUE(e.Mensagem().contains("Firebird/SenhaAdministradorAlternativa")) << e.what();
        EXPECT_FALSE(e.Mensagem().contains("segredo")) << e.what();
    }
}

} // namespace
