// The built quorvane-cli confere, as a script writer runs it: the embedded
// script, a script file with findings, and the refusals.
#include "tests/support/TextosCli.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using qv::teste::NoIdiomaDoPrograma;

// Starts the built program with the confere command and compares its exit status, standard output
// and standard error with what is expected. Both tests go through Confere, which runs one process
// to its end and returns the three as a Resultado, so the runs share no state. Findings are
// expected on standard output and their count on standard error, with status 0 for none, 1 for
// findings and 2 for a refusal. Messages are looked up with NoIdiomaDoPrograma before the
// comparison, so their literals here serve as lookup keys.
struct Resultado {
    int status = -1;
    QString saida, erros;
};

// A run longer than 60 s is recorded as a failure but does not stop the function: the caller still
// gets a Resultado and makes its own checks on it.
Resultado Confere(const QStringList &argumentos) {
    QProcess p;
    p.start(QStringLiteral(QUORVANE_CLI), QStringList{QStringLiteral("confere")} + argumentos);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(ConfereCli, ScriptEmbarcadoSemAchadosEArquivoComOnze) {
    const Resultado embarcado = Confere({});
    EXPECT_EQ(embarcado.status, 0) << embarcado.erros.toStdString();
    EXPECT_EQ(embarcado.saida, QString());
    EXPECT_EQ(embarcado.erros, NoIdiomaDoPrograma("Confere", "%1: %2 findings")
                                       .arg(NoIdiomaDoPrograma("Confere", "(embedded script)"))
                                       .arg(0) +
                                   QLatin1Char('\n'));

    const QString arquivo = QStringLiteral(QV_FONTE "/tests/engine/AtualizacaoSemPreenchimento.sql");
    const Resultado r = Confere({arquivo});
    EXPECT_EQ(r.status, 1) << r.erros.toStdString();
    const QStringList linhas = r.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // An ASSERT, because linhas[0] is read below and would be out of range on empty output.
    ASSERT_EQ(linhas.size(), 11) << r.saida.toStdString();
    // Every finding ends with its fix, a backfill under a new key.
    const QString achado = NoIdiomaDoPrograma("ConfereScript", "%1:%2: %3 [%4] %5 Fix: %6");
    const QString correcao = NoIdiomaDoPrograma("ConfereScript", "right after it, add {GUID_%1}UPDATE %2 SET %3 = %4 "
                                                                 "WHERE %3 IS NULL;");
    // The fix text is cut at its first marker, since what follows differs by finding. In the
    // English form "right after it, add {GUID_" remains.
    const QString inicioDaCorrecao = correcao.left(correcao.indexOf(QStringLiteral("%1")));
    const QString texto =
        NoIdiomaDoPrograma("ConfereScript", "%1.%2 is added with DEFAULT %3 and may be NULL: Oracle and DB2 give the "
                                            "rows already in the table the default, on %4 they stay NULL.")
            .arg(QStringLiteral("GER_EMPRESA"), QStringLiteral("REGIME_TRIBUTARIO"), QStringLiteral("3"),
                 QStringLiteral("Firebird") + NoIdiomaDoPrograma("ConfereScript", " and ") +
                     QStringLiteral("SQL Server"));
    // Each arg fills the lowest marker left: the file goes to %1, 15 to %2, and the last call
    // fills %3 to %6 together. The end of the fix was cut off, hence startsWith.
    EXPECT_TRUE(linhas[0].startsWith(achado.arg(arquivo).arg(15).arg(
        QStringLiteral("PREENCHIMENTO"), QStringLiteral("Firebird, SQL Server"), texto, inicioDaCorrecao)))
        << linhas[0].toStdString();
    // Skipping the two characters of "%5" leaves " Fix: %6", and arg fills that one marker. The
    // same ending can then be looked for in each line, whatever its own text says.
    const QString fimDoAchado = achado.mid(achado.indexOf(QStringLiteral("%5")) + 2).arg(inicioDaCorrecao);
    for (const QString &l : linhas) EXPECT_TRUE(l.contains(fimDoAchado)) << l.toStdString();
    EXPECT_EQ(r.erros, NoIdiomaDoPrograma("Confere", "%1: %2 findings").arg(arquivo).arg(11) + QLatin1Char('\n'));
}

TEST(ConfereCli, ArgumentosEArquivosRecusados) {
    QTemporaryDir pasta;
    const QString semFim = pasta.filePath(QStringLiteral("sem-fim.sql"));
    QFile f(semFim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The second command has no closing semicolon, and the refusal is expected to quote it.
    f.write("ALTER TABLE T ADD D DATE;\nALTER TABLE T ADD E DATE\n");
    f.close();
    const struct {
        QStringList argumentos;
        int status;
        QString erro;
    } casos[] = {
        {{QStringLiteral("a.sql"), QStringLiteral("b.sql")},
         2,
         qv::teste::ErroDoCli(NoIdiomaDoPrograma("Confere", "only one script file can be given"))},
        {{QStringLiteral("--motor"), QStringLiteral("1")},
         2,
         NoIdiomaDoPrograma("QCommandLineParser", "Unknown option '%1'.").arg("motor")},
        {{pasta.filePath(QStringLiteral("nao-existe.sql"))}, 2, QStringLiteral("nao-existe.sql")},
        {{semFim}, 2, QStringLiteral("ALTER TABLE T ADD E DATE")},
        {{QStringLiteral("--help")}, 0, QString()},
    };
    for (const auto &c : casos) {
        const Resultado r = Confere(c.argumentos);
        EXPECT_EQ(r.status, c.status) << c.erro.toStdString();
        EXPECT_TRUE(r.erros.contains(c.erro)) << r.erros.toStdString();
        // The help run is the one case here that ends with 0, so its usage text is looked for on
        // standard output.
        if (c.status == 0) {
            EXPECT_TRUE(r.saida.startsWith(qv::teste::UsoDoCli(QStringLiteral("confere"))));
        }
    }
}

} // namespace
