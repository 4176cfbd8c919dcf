// The demo builder writes a database file and the conexao.dat beside it.
// Either may be a real site's: it replaces neither unless asked to.
#include "tests/support/Arquivos.h"
#include "tests/support/Firebird.h"
#include "tests/support/ImpressaoQString.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// The status stays -1 unless the script ends by itself, so a time-out or a crash matches none of
// the codes 0, 1 and 2 that the tests expect.
struct Saida {
    int status = -1;
    QString texto;
};

Saida CriaBanco(const QStringList &argumentos) {
    QProcess p;
    // With both streams merged, readAll returns errors and normal output together, and a test need
    // not know which one carried a message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QV_CRIA_BANCO), argumentos);
    Saida s;
    // The wait also returns false when the process could not be started, so that ends here too.
    // After kill, the second wait lets the process end before QProcess is destroyed.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        s.texto = QStringLiteral("CriaBanco.sh did not finish");
        return s;
    }
    // An exit code means something only after a normal exit; a crash is reported as -1.
    s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.texto = QString::fromUtf8(p.readAll());
    return s;
}

// The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
// array.
QByteArray Conteudo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(CriaBanco, NaoSubstituiSemPedir) {
    const QByteArray site = "BANCODADOS=INTERBASE\nDATABASE=/srv/loja/LOJA.FDB\n";
    const QByteArray dados = "the site's own database";
    const struct {
        const char *nome;
        bool banco, conexao, ligacaoPendente; // what exists before
    } casos[] = {
        {"database file exists", true, false, false},
        {"conexao.dat exists", false, true, false},
        {"both exist", true, true, false},
        {"conexao.dat is a dangling link", false, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString banco = dir.filePath("DEMO.FDB"), conexao = dir.filePath("conexao.dat");
        if (c.banco) teste::EscreveArquivo(banco, dados);
        if (c.conexao) teste::EscreveArquivo(conexao, site);
        if (c.ligacaoPendente) {
            // The target is never created, so a check that follows links would take conexao.dat
            // for absent.
            ASSERT_TRUE(QFile::link(dir.filePath("nada"), conexao));
        }

        const Saida s = CriaBanco({banco});
        EXPECT_EQ(s.status, 1) << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains("already exists and was left as it is")) << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains("-f (--substitui)")) << s.texto.toStdString();
        // A refusal must not leave half of the pair behind: when only conexao.dat existed,
        // DEMO.FDB must still be missing.
        EXPECT_EQ(Conteudo(banco), c.banco ? dados : QByteArray("<missing>"));
        if (c.ligacaoPendente) {
            // Reading through the link gives "<missing>" whether it is intact or deleted, so its
            // target is compared instead.
            EXPECT_EQ(QFileInfo(conexao).symLinkTarget(), dir.filePath("nada"));
        } else {
            EXPECT_EQ(Conteudo(conexao), c.conexao ? site : QByteArray("<missing>"));
        }
    }
}

// Asked to, it replaces both: a real 5.04 database and a conexao.dat that
// points at it.
TEST(CriaBanco, SubstituiQuandoPedido) {
    for (const char *opcao : {"-f", "--substitui"}) {
        SCOPED_TRACE(opcao);
        QTemporaryDir dir;
        const QString banco = dir.filePath("DEMO.FDB"), conexao = dir.filePath("conexao.dat");
        // These bytes are no database, so the query below can succeed only if the file was really
        // replaced.
        teste::EscreveArquivo(banco, "old bytes");
        teste::EscreveArquivo(conexao, "BANCODADOS=ORACLE\nDATABASE=ORCL\n");
        const Saida s = CriaBanco({QLatin1String(opcao), banco});
        ASSERT_EQ(s.status, 0) << s.texto.toStdString();
        EXPECT_EQ(Conteudo(conexao), "BANCODADOS=INTERBASE\nDATABASE=" + banco.toUtf8() + "\n");
        EXPECT_TRUE(teste::Isql(QStringLiteral("CONNECT '%1' USER 'SYSDBA';\n"
                                               "SELECT 'V=' || VERSAO FROM GER_DBVERSAO;\n")
                                    .arg(banco))
                        .contains("V=5.04"));
    }
}

TEST(CriaBanco, ArgumentosErrados) {
    QTemporaryDir dir;
    for (const QStringList &argumentos : {QStringList{}, QStringList{"--sobrescreve", dir.filePath("A.FDB")},
                                          QStringList{dir.filePath("A.FDB"), dir.filePath("B.FDB")}}) {
        SCOPED_TRACE(argumentos.join(' ').toStdString());
        const Saida s = CriaBanco(argumentos);
        EXPECT_EQ(s.status, 2) << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains("usage:")) << s.texto.toStdString();
    }
    // The three runs share one directory, so a single check after the loop catches a file left by
    // any of them.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace
