/*
 * Covers the text that steers a start: command-line arguments, the lines of conexao.dat, the path
 * of the password file and the reading of the files themselves. The first two are tables of input
 * and expected result, handed straight to LeLinhaComando and AplicaConexaoDat without a file or
 * database. The file tests write raw bytes to a temporary folder and check the decoded lines. Many
 * rows hold odd input on purpose, so they record exactly how lenient each reader is.
 */
#include "common/Erro.h"
#include "config/ArquivoTexto.h"
#include "config/Inicio.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ImpressaoQString.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// An empty diretorio or modo means that no argument set it.
struct CasoLinha {
    const char *nome;
    QStringList argumentos;
    QString diretorio, modo;
};

// A key is found anywhere in an argument, in any case, and the value is what follows the first
// equals sign, or the whole argument if there is none. The directory always gains a slash, even
// after an existing one. "/DIR/EXE=AUTO" contains both keys, so it gives the directory "AUTO/" and
// the mode "AUTO".
TEST(LinhaComando, Chaves) {
    const CasoLinha casos[] = {
        {"sem argumentos", {}, "", ""},
        {"diretorio", {"/DIR=/srv/loja"}, "/srv/loja/", ""},
        {"diretorio ja com barra", {"/DIR=/srv/loja/"}, "/srv/loja//", ""},
        {"sem igual vale o argumento todo", {"/DIR"}, "/DIR/", ""},
        {"nome da chave sem caixa, valor com caixa", {"/dir=/Srv/Loja"}, "/Srv/Loja/", ""},
        {"so o primeiro igual separa", {"/DIR=a=b"}, "a=b/", ""},
        {"chave no meio do argumento", {"x/dIrY=z"}, "z/", ""},
        {"exe em minusculas", {"/exe=AUTO"}, "", "AUTO"},
        {"valor em minusculas fica como veio", {"/EXE=auto"}, "", "auto"},
        {"valor com branco fica como veio", {"/EXE=AUTO X"}, "", "AUTO X"},
        {"o ultimo vence", {"/DIR=a", "/EXE=AUTO", "/DIR=b", "/EXE=MANUAL"}, "b/", "MANUAL"},
        {"um argumento com as duas chaves", {"/DIR/EXE=AUTO"}, "AUTO/", "AUTO"},
        {"outras chaves ignoradas", {"-dir=x", "DIR=y", "/DI=z", "AUTO"}, "", ""},
        {"acento nao vira letra da chave", {"/DÍR=x"}, "", ""},
    };
    for (const CasoLinha &c : casos) {
        const LinhaComando r = LeLinhaComando(c.argumentos);
        EXPECT_EQ(r.DiretorioConfiguracao, c.diretorio) << c.nome;
        EXPECT_EQ(r.ModoExecucao, c.modo) << c.nome;
    }
}

struct CasoConexao {
    const char *nome;
    QStringList linhas;
    // The engine numbers are 0 for Firebird, 1 for Oracle, 2 for DB2 and 3 for SQL Server.
    int banco;
    QString base, usuarioOracle;
    bool usuarioPadraoFirebird;
    // Compared with the return value of AplicaConexaoDat; the other expectations are read from the
    // state.
    QString diretorio;
};

// Keys and engine words are matched by case and anywhere in the line. INTERBASE is looked for
// first, then ORACLE, then DB2, and with none of them the engine is 3: "DB2 ORACLE" gives 1 and
// "FIREBIRD" gives 3. One line can serve two keys, as "DIRATUALIZACAO=/srv/DATABASE" sets both
// directory and base.
TEST(ConexaoDat, Chaves) {
    // Longer than the limits of 200 for the directory and 100 for the user, so these rows show the
    // excess being cut without an error.
    const QString longo250 = QString(250, QLatin1Char('d'));
    const QString longo150 = QString(150, QLatin1Char('u'));
    const CasoConexao casos[] = {
        {"arquivo completo",
         {"BANCODADOS=ORACLE", "DATABASE=ORCL", "DIRATUALIZACAO=/srv/atualiza", "[USUARIO_ORACLE]=LOJA"},
         1,
         "ORCL",
         "LOJA",
         true,
         "/srv/atualiza"},
        {"nada", {}, 0, "", "QRX", true, ""},
        {"interbase", {"BANCODADOS=INTERBASE"}, 0, "", "QRX", true, ""},
        {"db2", {"BANCODADOS=DB2"}, 2, "", "QRX", true, ""},
        {"sql server", {"BANCODADOS=SQLSERVER"}, 3, "", "QRX", true, ""},
        {"palavra em minusculas", {"BANCODADOS=oracle"}, 3, "", "QRX", true, ""},
        {"firebird por outro nome", {"BANCODADOS=FIREBIRD"}, 3, "", "QRX", true, ""},
        {"sem palavra", {"BANCODADOS"}, 3, "", "QRX", true, ""},
        {"oracle antes de db2", {"BANCODADOS=DB2 ORACLE"}, 1, "", "QRX", true, ""},
        {"palavra antes do igual conta", {"INTERBASE BANCODADOS=ORACLE"}, 0, "", "QRX", true, ""},
        {"brancos ficam no valor", {"DATABASE = loja  "}, 0, " loja  ", "QRX", true, ""},
        {"sem igual vale a linha toda", {"  DATABASE /srv/loja.fdb"}, 0, "  DATABASE /srv/loja.fdb", "QRX", true, ""},
        {"so o primeiro igual separa", {"DATABASE=srv:c=1"}, 0, "srv:c=1", "QRX", true, ""},
        {"chave com caixa errada", {"database=x", "BancoDados=ORACLE"}, 0, "", "QRX", true, ""},
        {"comentario recuado", {"DATABASE=boa", "   \t// DATABASE=velha"}, 0, "boa", "QRX", true, ""},
        {"texto antes das barras nao e comentario", {"x // DATABASE=y"}, 0, "y", "QRX", true, ""},
        {"chave dentro do valor de outra",
         {"DIRATUALIZACAO=/srv/DATABASE"},
         0,
         "/srv/DATABASE",
         "QRX",
         true,
         "/srv/DATABASE"},
        {"diretorio cortado em 200", {"DIRATUALIZACAO=" + longo250}, 0, "", "QRX", true, longo250.left(200)},
        {"usuario cortado em 100", {"[USUARIO_ORACLE]=" + longo150}, 0, "", longo150.left(100), true, ""},
        {"usuario: o ultimo vence", {"[USUARIO_ORACLE]=A", "[USUARIO_ORACLE]=B"}, 0, "", "B", true, ""},
        {"nao", {"[USUARIOPADRAOFIREBIRD]=NAO"}, 0, "", "QRX", false, ""},
        {"branco e minusculas", {"[USUARIOPADRAOFIREBIRD]= nao"}, 0, "", "QRX", false, ""},
        {"mais que cinco antes do nao", {"[USUARIOPADRAOFIREBIRD]=   NAO"}, 0, "", "QRX", true, ""},
        {"nao com a acentuado", {"[USUARIOPADRAOFIREBIRD]=NÃO"}, 0, "", "QRX", true, ""},
        {"nao seguido de texto", {"[USUARIOPADRAOFIREBIRD]=NAO X"}, 0, "", "QRX", true, ""},
        {"falso fica falso", {"[USUARIOPADRAOFIREBIRD]=NAO", "[USUARIOPADRAOFIREBIRD]=SIM"}, 0, "", "QRX", false, ""},
    };
    for (const CasoConexao &c : casos) {
        EstadoExecucao e;
        // Preset because a file without the user line must leave it as it was.
        e.sPvUsuarioOracle = QStringLiteral("QRX");
        // The file can only turn this off: NAO followed by SIM stays false. One blank and small
        // letters are accepted, but three blanks, an accented letter or text after the word leave
        // it true.
        e.UsuarioPadraoFirebird = true;
        const QString diretorio = AplicaConexaoDat(e, c.linhas);
        EXPECT_EQ(e.BancoDados, c.banco) << c.nome;
        EXPECT_EQ(e.BaseDados, c.base) << c.nome;
        EXPECT_EQ(e.sPvUsuarioOracle, c.usuarioOracle) << c.nome;
        EXPECT_EQ(e.UsuarioPadraoFirebird, c.usuarioPadraoFirebird) << c.nome;
        EXPECT_EQ(diretorio, c.diretorio) << c.nome;
    }
}

TEST(ConexaoDat, CaminhoDoArquivoDeSenha) {
    // A separator is added only when the directory lacks one, and a backslash counts as well as a
    // slash.
    EXPECT_EQ(CaminhoArquivoSenha("/srv/atualiza/"), "/srv/atualiza/senhabd.dat");
    EXPECT_EQ(CaminhoArquivoSenha("C:\\Atualiza\\"), "C:\\Atualiza\\senhabd.dat");
    EXPECT_EQ(CaminhoArquivoSenha("/srv/atualiza"), "/srv/atualiza/senhabd.dat");
}

// The site files come from Windows machines (Windows-1252, CR LF) and from
// newer editors (UTF-8, sometimes with a byte-order mark).
TEST(ArquivoTexto, CodificacoesEFinsDeLinha) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("conexao.dat");
    // The byte C3 followed by the letter O is not valid UTF-8, so that content is read as
    // Windows-1252. A byte-order mark must not survive in the first line. CR, LF and CR LF each
    // end one line, so LF followed by CR ends two and leaves an empty line between D and E. An end
    // after the last line adds nothing.
    struct Caso {
        const char *nome;
        QByteArray bytes;
        QStringList linhas;
    } casos[] = {
        {"windows-1252 com CR LF",
         "[USUARIO_ORACLE]=JO\xC3O\r\nDATABASE=\x80\x93\r\n",
         {"[USUARIO_ORACLE]=JOÃO", "DATABASE=€“"}},
        {"utf-8 com marca de ordem",
         "\xEF\xBB\xBF// comentario\nDATABASE=S\xC3\xA3o",
         {"// comentario", "DATABASE=São"}},
        {"sem fim na ultima linha", "A\n\nB", {"A", "", "B"}},
        {"CR sozinho e misturado", "A\rB\r\rC\r\nD\n\rE\r", {"A", "B", "", "C", "D", "", "E"}},
        {"vazio", "", {}},
    };
    for (const Caso &c : casos) {
        teste::EscreveArquivo(caminho, c.bytes);
        EXPECT_EQ(LeLinhasArquivo(caminho), c.linhas) << c.nome;
    }
    teste::EscreveArquivo(caminho, "primeira\r\nsegunda\n");
    EXPECT_EQ(LePrimeiraLinha(caminho), "primeira");
    // A lone CR must end the first line here too, or the whole file would come back as one line.
    teste::EscreveArquivo(caminho, "primeira\rsegunda\r");
    EXPECT_EQ(LePrimeiraLinha(caminho), "primeira");
    // A file that is not there raises, so it cannot be mistaken for an empty one, which gives no
    // lines.
    EXPECT_THROW(LeLinhasArquivo(dir.filePath("nao-existe")), Erro);
    // The folder does exist, but only a file counts.
    EXPECT_FALSE(ArquivoExiste(dir.path()));
}

} // namespace
