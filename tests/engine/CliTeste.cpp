// The terminal program as a user runs it: the ledger key commands, and one
// update run of the embedded script against an embedded Firebird database,
// whose exit status must say what its log says.
#include "platform/Cifra.h"
#include "tests/support/Firebird.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using qv::teste::BancoFirebirdTemporario;

namespace {

// The status stays -1 when the process did not exit normally, so a crash cannot pass for the 0, 1
// or 2 that the tests expect.
struct Saida {
    int status = -1;
    QString saida, erros;
};

// Runs the program to its end in the given directory, with entrada as its whole standard input,
// and returns both output streams decoded as UTF-8.
Saida Cli(const QStringList &argumentos, const QString &diretorio, const QByteArray &entrada = {}) {
    QProcess p;
    p.setWorkingDirectory(diretorio);
    p.start(QStringLiteral(QUORVANE_CLI), argumentos);
    p.write(entrada);
    // Closing the channel gives the child its end of input; a command that reads values from
    // standard input would otherwise wait for more until the time limit.
    p.closeWriteChannel();
    // The limit is two minutes. EXPECT is used because ASSERT returns without a value and cannot
    // stand in a function that returns Saida.
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(CliLivro, ParDeChavesEDecifracao) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("suporte.chave"));
    const Saida chaves = Cli({QStringLiteral("livro"), QStringLiteral("chaves"), QStringLiteral("--secreta"), arquivo},
                             dir.path());
    ASSERT_EQ(chaves.status, 0) << chaves.erros.toStdString();
    // Masks out read and write for the owner and current user; whatever remains fails the test.
    // Mode 0600 leaves nothing, while 0644 would leave the read bits of group and others.
    EXPECT_EQ(QFileInfo(arquivo).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                   QFile::WriteUser),
              QFileDevice::Permissions{});
    ASSERT_TRUE(chaves.saida.startsWith(QStringLiteral("ChavePublica="))) << chaves.saida.toStdString();
    // The prefix "ChavePublica=" is 13 characters long, so mid(13) leaves the bare key once
    // trimmed has dropped the line end.
    const CifraLivro cifra(chaves.saida.trimmed().mid(13));
    // An empty or unreadable key file fails here too, since every string contains the empty
    // string.
    EXPECT_FALSE(chaves.saida.contains(QString::fromLatin1([&] {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        return f.readAll().trimmed();
    }()))) << "the secret key is never printed";

    // The accented letters check that the text survives encryption, decryption and the UTF-8
    // output unchanged.
    const QString texto = QStringLiteral("UPDATE GER_DBVERSAO SET OBSERVACAO = 'Atualização';");
    const Saida uma = Cli({QStringLiteral("livro"), QStringLiteral("decifra"), QStringLiteral("--chave"), arquivo,
                           cifra.DLL_Cript(texto)},
                          dir.path());
    EXPECT_EQ(uma.status, 0) << uma.erros.toStdString();
    EXPECT_EQ(uma.saida, texto + QLatin1Char('\n'));

    // Two values with an empty line between them: the expected output has two lines, so the empty
    // one must yield nothing.
    const QByteArray entrada = (cifra.DLL_Cript(QStringLiteral("A;")) + QStringLiteral("\n\n") +
                                cifra.DLL_Cript(QStringLiteral("B;")) + QStringLiteral("\n"))
                                   .toLatin1();
    // With no value among the arguments, the command takes them from standard input, one to a
    // line.
    const Saida varias =
        Cli({QStringLiteral("livro"), QStringLiteral("decifra"), QStringLiteral("--chave"), arquivo}, dir.path(), entrada);
    EXPECT_EQ(varias.status, 0);
    EXPECT_EQ(varias.saida, QStringLiteral("A;\nB;\n"));

    // Another pair's value does not open; an existing key file is never replaced.
    const Saida alheia = Cli({QStringLiteral("livro"), QStringLiteral("decifra"), QStringLiteral("--chave"), arquivo,
                              CifraLivro(GeraParChavesLivro().Publica).DLL_Cript(texto)},
                             dir.path());
    EXPECT_EQ(alheia.status, 1);
    EXPECT_TRUE(alheia.saida.isEmpty());
    const Saida denovo =
        Cli({QStringLiteral("livro"), QStringLiteral("chaves"), QStringLiteral("--secreta"), arquivo}, dir.path());
    // The refusal must also print no public key, because its secret half would not be in the file.
    EXPECT_EQ(denovo.status, 1);
    EXPECT_TRUE(denovo.saida.isEmpty());
}

// Each test gets its own database and directory. Prepara must come before Executa, which needs the
// version table and conexao.dat in place.
struct CliExecuta : ::testing::Test {
    BancoFirebirdTemporario banco{QStringLiteral("DEALER.FDB")};
    QTemporaryDir dir;

    // The version goes into the real temporary database, while base is only the path written to
    // conexao.dat, so the two can be chosen apart.
    void Prepara(const QString &versao, const QString &base) {
        banco.Executa(QStringLiteral("CREATE TABLE GER_DBVERSAO (VERSAO VARCHAR(10), RELEASE_BANCO INTEGER, "
                                     "DTA_VIRADA_VERSAO TIMESTAMP); INSERT INTO GER_DBVERSAO VALUES ('%1', 0, NULL);"
                                     " COMMIT;")
                          .arg(versao));
        // The file is closed, and so flushed, when f goes out of scope at the end of Prepara,
        // before the program reads it.
        QFile f(dir.filePath(QStringLiteral("conexao.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1\n").arg(base).toUtf8());
    }
    Saida Executa() {
        return Cli({QStringLiteral("executa"), QStringLiteral("/DIR=") + dir.path(), QStringLiteral("/EXE=AUTO")},
                   dir.path());
    }
    // Dropping empty items removes the one that split leaves after the final CR LF, so size()
    // counts lines with text. A file that does not open gives an empty list.
    static QStringList Log(const QString &caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList l = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        l.removeAll(QString());
        return l;
    }
};

TEST_F(CliExecuta, StatusDizOQueOLogDiz) {
    // The embedded script expects a database at 5.04, release 0.
    Prepara(QStringLiteral("5.04"), banco.Caminho());
    const Saida s = Executa();
    // Standard output holds nothing but the log's path, so trimming the line end is enough to open
    // it.
    const QString caminhoLog = s.saida.trimmed();
    ASSERT_TRUE(QFile::exists(caminhoLog)) << s.erros.toStdString();
    EXPECT_EQ(QFileInfo(caminhoLog).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    const QStringList log = Log(caminhoLog);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Base: ") + banco.Caminho() + QStringLiteral(" Data: ")));
    // The first line is the heading, so a log of one line means no errors and status 0, and any
    // further line means status 1. Either result passes, as long as the two agree.
    EXPECT_EQ(s.status, log.size() == 1 ? 0 : 1) << log.join(QLatin1Char('\n')).toStdString();
    // The run reached the database: the ledger exists and holds its keyed successes.
    const QString livro = banco.Executa(QStringLiteral("select count(*) as N from GER_SQL_EXECUTADO;"));
    // The count is the last word of the query's printed result, after the column heading. Text
    // that is no number converts to 0 and fails the check below.
    const QStringList palavras = livro.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    ASSERT_FALSE(palavras.isEmpty());
    EXPECT_GT(palavras.last().toInt(), 0) << livro.toStdString();
}

// Status 2 marks a run that never got to its statements, apart from the 1 of a run that logged
// errors. The first half has a database at 5.03 where the script wants 5.04; the second points at
// a database file that does not exist.
TEST_F(CliExecuta, RecusadaOuSemConexaoSaiComDois) {
    Prepara(QStringLiteral("5.03"), banco.Caminho());
    const Saida recusada = Executa();
    EXPECT_EQ(recusada.status, 2);
    EXPECT_TRUE(recusada.erros.contains(QStringLiteral("Versão do Banco de Dados Incorreta!")))
        << recusada.erros.toStdString();
    EXPECT_EQ(Log(recusada.saida.trimmed()).size(), 1) << "the header check stops before any statement";

    QFile f(dir.filePath(QStringLiteral("conexao.dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1\n").arg(dir.filePath(QStringLiteral("NAO.FDB"))).toUtf8());
    // Unlike in Prepara, f is still in scope when the program starts, so without this close the
    // new text could still sit in the buffer.
    f.close();
    const Saida semConexao = Executa();
    EXPECT_EQ(semConexao.status, 2);
    EXPECT_TRUE(semConexao.erros.contains(QStringLiteral("Erro tentando conectar com o Banco de Dados")))
        << semConexao.erros.toStdString();
    EXPECT_TRUE(semConexao.saida.isEmpty()) << "no log without a connection";
}

} // namespace
