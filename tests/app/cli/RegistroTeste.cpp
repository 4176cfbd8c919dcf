// The result record of executa and verifica on real Firebird: its fields and
// both of its forms for each outcome a database here can give without a whole
// update, the questions answered with --sim, the settings and log folders
// given on the command line, and causes that are named once.
#include "platform/Cifra.h"
#include "platform/ConexaoQt.h"
#include "tests/support/Arquivos.h"
#include "tests/support/Firebird.h"
#include "tests/support/Traducao.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using qv::teste::NoIdiomaDoPrograma;

namespace {

// Runs the program against small Firebird databases made on the spot and compares the result
// record with the exit status and with what was shown on standard error. Banco and EscreveIni
// write the database, conexao.dat and settings file, so they come before the run that reads them;
// Cli then starts a fresh process and returns a Saida, from which Objeto takes the one JSON line
// of a --json run. The databases hold just a version table, and each run is expected to stop
// before an update begins, so several runs can use the same database. The last two tests start a
// server of their own, one to refuse a login and one to hold a database file open.
struct Saida {
    int status = -1;
    QString saida, erros;
    QString Relato() const {
        return QStringLiteral("status %1\nstdout:\n%2\nstderr:\n%3").arg(status).arg(saida, erros);
    }
};

// The program with no terminal, in `diretorio`, with a lock folder of its own.
Saida Cli(const QStringList &argumentos, const QString &diretorio, const QProcessEnvironment &extra = {}) {
    // Declared before p, so it is destroyed after it: the lock folder is still there for as long
    // as the process may run.
    QTemporaryDir trava;
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), trava.path());
    // Copied in last, so an entry of extra replaces an inherited one with the same name. The tests
    // set QUORVANE_INI this way.
    for (const QString &k : extra.keys()) ambiente.insert(k, extra.value(k));
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(diretorio);
    p.start(QStringLiteral(QUORVANE_CLI), argumentos);
    // With its input closed, a question from the program meets end of file at once instead of
    // waiting for an answer until the time limit.
    p.closeWriteChannel();
    Saida s;
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << "quorvane-cli did not finish within 120 s";
        // The failure is already recorded; killing and waiting again lets the function go on to
        // collect whatever output there was for the report.
        p.kill();
        p.waitForFinished();
    }
    // A process that crashed or was killed gives -1, which none of the expected statuses equals.
    s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.saida = QString::fromUtf8(p.readAllStandardOutput());
    s.erros = QString::fromUtf8(p.readAllStandardError());
    return s;
}

QJsonObject Objeto(const Saida &s) {
    // A --json run may print one line on standard output and no more, so a stray message there
    // fails the check.
    const QStringList linhas = s.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.size(), 1) << qPrintable(s.Relato());
    // value(0) gives an empty string when there is no line, where linhas[0] would be out of range.
    // The caller then gets an empty object, and its own checks report what is missing.
    const QJsonDocument d = QJsonDocument::fromJson(linhas.value(0).toUtf8());
    EXPECT_TRUE(d.isObject()) << qPrintable(s.Relato());
    return d.object();
}

// A database file at a given version and release, with its conexao.dat.
QString Banco(const QString &pasta, const QString &versao) {
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("LOJA.FDB"));
    // One table with one row is enough for the program to judge the version. A version other than
    // 5.04, such as 5.03, keeps a run from going on to the update itself.
    teste::Isql(QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA';\n"
                               "CREATE TABLE GER_DBVERSAO (VERSAO VARCHAR(10), RELEASE_BANCO INTEGER);\n"
                               "INSERT INTO GER_DBVERSAO VALUES ('%2', 0);\nCOMMIT;\n")
                    .arg(arquivo, versao));
    // DATABASE is a bare path with no host, so the file is opened by the embedded engine and no
    // server is needed.
    teste::EscreveArquivo(QDir(pasta).filePath(QStringLiteral("conexao.dat")),
                          QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1\n").arg(arquivo).toUtf8());
    return arquivo;
}

// A port on loopback nobody listens on.
int PortaLivre() {
    QTcpServer s;
    // With no port given, the system picks a free one. The listener closes when s goes out of
    // scope, which leaves a port number with nobody behind it.
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

QString EscreveIni(const QString &pasta, const QString &senhaAdministrador, bool comChave = true) {
    // The file name is fixed, so two settings files need two folders; IniEPastaDoLog makes the
    // folder sem-chave for its second one.
    const QString caminho = QDir(pasta).filePath(QStringLiteral("outro.ini"));
    // Each call with comChave makes a new key pair and writes its public half. Without it
    // ChavePublica is left blank, which the program is expected to report as no-ledger-key. Both
    // markers are filled in one pass, so a percent sign in the password is not taken for a marker.
    teste::EscreveArquivo(caminho, QStringLiteral("[Banco]\nSenhaPadrao=b\n[Firebird]\nSenhaAdministrador=%1\n"
                                                  "SenhaAdministradorAlternativa=alt\n[Livro]\nChavePublica=%2\n")
                                       .arg(senhaAdministrador, comChave ? GeraParChavesLivro().Publica : QString())
                                       .toUtf8());
    // The file holds passwords, so it is narrowed to reading and writing by its owner.
    QFile(caminho).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return caminho;
}

// QString::count also counts overlapping matches. The tests compare the result with 1, which
// catches a message that is missing as well as one that is repeated.
int Ocorrencias(const QString &texto, const QString &trecho) { return int(texto.count(trecho)); }

const QString Dir = QStringLiteral("/DIR=");

// The keys the result line has always had, in their order, then the new ones.
const QStringList ChavesDaLinha = {
    QStringLiteral("outcome"),     QStringLiteral("version_before"), QStringLiteral("version_after"),
    QStringLiteral("executed"),    QStringLiteral("failures"),       QStringLiteral("unrecorded"),
    QStringLiteral("log"),         QStringLiteral("reason"),         QStringLiteral("message"),
    QStringLiteral("database"),    QStringLiteral("engine"),         QStringLiteral("version_target"),
    QStringLiteral("exit_status"), QStringLiteral("reason_detail")};

// Each case is run once with --json and once without, on the same folder. That works because none
// of the expected outcomes changes the database: the tutorial folder, for instance, serves two
// cases and still has 2.12 in the second.
TEST(CliRegistro, CadaDesfechoNosDoisFormatos) {
    QTemporaryDir raiz;
    const auto pasta = [&](const QString &nome) {
        QDir(raiz.path()).mkpath(nome);
        return raiz.filePath(nome);
    };
    const QString atual = pasta(QStringLiteral("atual")), interrompido = pasta(QStringLiteral("interrompido")),
                  antigo = pasta(QStringLiteral("antigo")), tutorial = pasta(QStringLiteral("tutorial")),
                  semArquivo = pasta(QStringLiteral("sem-arquivo")), vazio = pasta(QStringLiteral("vazio")),
                  parado = pasta(QStringLiteral("parado")), firebird = pasta(QStringLiteral("firebird")),
                  trabalho = pasta(QStringLiteral("trabalho"));
    // The version alone decides how each of these four ends: 5.05 is already the target, 5.05X is
    // an update left unfinished, 5.03 is refused outright, and 2.12 first brings up a question.
    Banco(atual, QStringLiteral("5.05"));
    Banco(interrompido, QStringLiteral("5.05X"));
    Banco(antigo, QStringLiteral("5.03"));
    Banco(tutorial, QStringLiteral("2.12"));
    // The folder exists and the settings can be read, so the missing file is the one thing wrong.
    // The reason must then be database-missing, not settings-missing.
    teste::EscreveArquivo(semArquivo + QStringLiteral("/conexao.dat"),
                          QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1/NADA.FDB\n").arg(semArquivo).toUtf8());
    // The address is well formed but names a port nobody listens on, so the attempt has to end as
    // server-unreachable and not as a missing database.
    teste::EscreveArquivo(
        parado + QStringLiteral("/conexao.dat"),
        QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=localhost/%1:/srv/LOJA.FDB\n").arg(PortaLivre()).toUtf8());
    // FIREBIRD is not one of the accepted words. The run must warn, go on as SQL Server and fail
    // to connect; which reason it then gives is left open in the table.
    teste::EscreveArquivo(firebird + QStringLiteral("/conexao.dat"), "BANCODADOS=FIREBIRD\nDATABASE=srv:LOJA\n");

    const struct Caso {
        QString pasta;
        QStringList extra;
        const char *desfecho, *motivo;
        int status;
        QString noErro; // said on standard error, once
    } casos[] = {
        {atual, {}, "current", "already-current", 0, QStringLiteral("Versão Atual do Banco [5.05]")},
        {interrompido,
         {},
         "refused",
         "interrupted-earlier",
         2,
         NoIdiomaDoPrograma("Executa", "To finish this update: %1")
             .arg(QStringLiteral("%1 executa /DIR=%2 --retoma")
                      .arg(QFileInfo(QStringLiteral(QUORVANE_CLI)).canonicalFilePath(), interrompido))},
        {antigo, {}, "refused", "version-not-expected", 2, QStringLiteral("Versão Atual do Banco [5.03]")},
        {tutorial,
         {},
         "declined",
         "question-declined",
         2,
         QStringLiteral("Não") + NoIdiomaDoPrograma("Executa", " (no terminal to answer)")},
        // Answered Yes, the run goes on to the version check, which refuses 2.12.
        {tutorial, {QStringLiteral("--sim")}, "refused", "version-not-expected", 2, QStringLiteral("Sim (--sim)")},
        {semArquivo, {}, "not-connected", "database-missing", 2, QStringLiteral("Erro tentando conectar")},
        {vazio,
         {},
         "not-connected",
         "settings-missing",
         2,
         teste::NoIdiomaDoPrograma("Inicio", "%1 not found in %2: write it there, or point /DIR= at the folder that "
                                             "holds it")
             .arg(QStringLiteral("conexao.dat"), vazio)},
        {parado, {}, "not-connected", "server-unreachable", 2, QStringLiteral("Erro tentando conectar")},
        {firebird,
         {},
         "not-connected",
         "",
         2,
         teste::NoIdiomaDoPrograma("Inicio", "Line %1 of %2: \"%3\" names none of INTERBASE, ORACLE, DB2 and "
                                             "SQLSERVER, so the database is taken as SQL Server, as the update tools "
                                             "have always taken such a line; for Firebird write BANCODADOS=INTERBASE")
             .arg(1)
             .arg(firebird + QStringLiteral("/conexao.dat"), QStringLiteral("BANCODADOS=FIREBIRD"))},
    };
    for (const Caso &c : casos) {
        // Used in failure messages, where the added option tells the two tutorial cases apart.
        const QString nome = QFileInfo(c.pasta).fileName() + c.extra.join(QLatin1Char(' '));
        const QStringList argumentos = QStringList{QStringLiteral("executa"), Dir + c.pasta} + c.extra;
        const Saida json = Cli(argumentos + QStringList{QStringLiteral("--json")}, trabalho);
        const QJsonObject o = Objeto(json);
        EXPECT_EQ(json.status, c.status) << qPrintable(nome) << "\n" << qPrintable(json.Relato());
        EXPECT_EQ(o[QStringLiteral("outcome")].toString(), QLatin1String(c.desfecho)) << qPrintable(json.Relato());
        // The firebird case gives no reason in the table, so the comparison is skipped for it.
        if (*c.motivo) {
            EXPECT_EQ(o[QStringLiteral("reason")].toString(), QLatin1String(c.motivo)) << qPrintable(json.Relato());
        }
        EXPECT_EQ(o[QStringLiteral("exit_status")].toInt(), c.status) << qPrintable(nome);
        EXPECT_EQ(o[QStringLiteral("version_target")].toString(), QStringLiteral("5.05")) << qPrintable(nome);
        // Exactly one, so a message shown by two layers of the program fails as surely as one not
        // shown.
        EXPECT_EQ(Ocorrencias(json.erros, c.noErro), 1) << qPrintable(nome) << "\n" << qPrintable(json.Relato());
        // The message is what was shown; the record never holds a password.
        EXPECT_FALSE(o[QStringLiteral("message")].toString().isEmpty()) << qPrintable(json.Relato());
        // Ties the record to the screen: the message has to appear word for word on standard
        // error.
        EXPECT_TRUE(json.erros.contains(o[QStringLiteral("message")].toString())) << qPrintable(json.Relato());
        EXPECT_FALSE(json.saida.contains(QStringLiteral("lorvinado"))) << qPrintable(nome);
        // A connection error is printed once, with nothing after it for a missing file.
        EXPECT_LE(Ocorrencias(json.erros, QStringLiteral("Erro tentando conectar")), 1) << qPrintable(json.Relato());
        EXPECT_FALSE(json.erros.contains(QStringLiteral("open operation for file \"\""))) << qPrintable(json.Relato());
        // Nothing is logged for an up-to-date database or one never reached.
        if (c.status == 0 || QLatin1String(c.desfecho) == QLatin1String("not-connected")) {
            // isNull holds for a JSON null but not for an absent key, so the log key must be
            // present even when there is no log.
            EXPECT_TRUE(o[QStringLiteral("log")].isNull()) << qPrintable(json.Relato());
        }

        const Saida linha = Cli(argumentos, trabalho);
        EXPECT_EQ(linha.status, c.status) << qPrintable(linha.Relato());
        // Splitting at blanks also breaks up quoted values. From reason=x message="a b=c" engine=y
        // come reason, message, b and engine; b is not a known key, so the next loop drops it.
        // That loop also keeps just the first appearance of each key, so a known name repeated
        // inside a later quoted value does not disturb the order.
        QStringList chaves;
        for (const QString &par : linha.saida.trimmed().split(QLatin1Char(' ')))
            if (par.contains(QLatin1Char('=')) && !par.startsWith(QLatin1Char('"')))
                chaves << par.section(QLatin1Char('='), 0, 0);
        // Keys of values in quotes may hold "=" or blanks; the keys proper come in order.
        QStringList emOrdem;
        for (const QString &k : chaves)
            if (ChavesDaLinha.contains(k) && !emOrdem.contains(k)) emOrdem << k;
        // Compared with the full list, so a key that is missing fails the check just as one that
        // has moved does.
        EXPECT_EQ(emOrdem, ChavesDaLinha) << qPrintable(linha.Relato());
        // The outcome comes first and without quotes, so a script can read it from the start of
        // the line.
        EXPECT_TRUE(linha.saida.startsWith(QStringLiteral("outcome=%1 version_before=").arg(c.desfecho)))
            << qPrintable(linha.Relato());
    }
    // The unknown engine word is still SQL Server, and the warning is the record's detail.
    const QJsonObject f = Objeto(Cli({QStringLiteral("executa"), Dir + firebird, QStringLiteral("--json")}, trabalho));
    // The engine in the record is the one the run acted on, not the word written in conexao.dat.
    EXPECT_EQ(f[QStringLiteral("engine")].toString(), QStringLiteral("sqlserver"));
    EXPECT_TRUE(f[QStringLiteral("reason_detail")].toString().contains(QStringLiteral("BANCODADOS=INTERBASE")));
    // Nothing was logged by any of them but the refusals the header check made.
    for (const QString &log : QDir(trabalho).entryList({QStringLiteral("LogExecucao_*")}))
        EXPECT_EQ(teste::LinhasDoLog(QDir(trabalho).filePath(log)).size(), 1) << qPrintable(log);

    // verifica: the same record, its own fields after it; an up-to-date
    // database is no failure there either.
    const Saida v = Cli({QStringLiteral("verifica"), Dir + atual, QStringLiteral("--json")}, trabalho);
    const QJsonObject ov = Objeto(v);
    EXPECT_EQ(v.status, 0) << qPrintable(v.Relato());
    EXPECT_EQ(ov[QStringLiteral("outcome")].toString(), QStringLiteral("current"));
    // The version an update starts from, as opposed to version_target, which is 5.05. It is
    // expected even here, where the database is already past it.
    EXPECT_EQ(ov[QStringLiteral("version_expected")].toString(), QStringLiteral("5.04"));
    const Saida vi = Cli({QStringLiteral("verifica"), Dir + interrompido, QStringLiteral("--json")}, trabalho);
    EXPECT_EQ(vi.status, 2);
    EXPECT_EQ(Objeto(vi)[QStringLiteral("reason")].toString(), QStringLiteral("interrupted-earlier"));
    const Saida vt = Cli({QStringLiteral("verifica"), Dir + antigo}, trabalho);
    // Without --json verifica may print other lines first, so the record is looked for in the last
    // line.
    EXPECT_TRUE(vt.saida.trimmed().section(QLatin1Char('\n'), -1).startsWith(QStringLiteral("outcome=refused ")))
        << qPrintable(vt.Relato());
}

// --ini and QUORVANE_INI choose the settings file, --pasta-log the log's
// folder; a name that is not there is refused at once, with no record.
TEST(CliRegistro, IniEPastaDoLog) {
    // The three folders keep the traces apart: raiz holds the input, trabalho is the current
    // directory and must stay empty to the end, and logs is where the one log is expected.
    QTemporaryDir raiz, trabalho, logs;
    const QString banco = raiz.filePath(QStringLiteral("banco"));
    QDir().mkpath(banco);
    Banco(banco, QStringLiteral("5.03"));
    const QString ini = EscreveIni(raiz.path(), QStringLiteral("x"));
    const QString semChave = QDir(raiz.path()).filePath(QStringLiteral("sem-chave"));
    QDir().mkpath(semChave);
    const QString iniSemChave = EscreveIni(semChave, QStringLiteral("x"), false);
    // A plain file, to be passed where a folder is wanted. It has to exist, or the program would
    // give the other message, that the folder does not exist.
    const QString arquivo = raiz.filePath(QStringLiteral("um-arquivo"));
    teste::EscreveArquivo(arquivo, "x");
    const QString nada = raiz.filePath(QStringLiteral("nada"));
    QProcessEnvironment iniRuim;
    iniRuim.insert(QStringLiteral("QUORVANE_INI"), nada);

    // The message must say how the wrong name was given, by --ini, by the environment or by
    // --pasta-log, so each way has its own expected text.
    const struct {
        QStringList argumentos;
        QProcessEnvironment ambiente;
        QString erro;
    } recusas[] = {
        {{QStringLiteral("--ini"), nada},
         {},
         teste::NoIdiomaDoPrograma("Configuracoes", "The settings file %1 named by --ini does not exist: give the "
                                                    "path of a quorvane.ini")
             .arg(nada)},
        {{},
         iniRuim,
         teste::NoIdiomaDoPrograma("Configuracoes", "The settings file %1 named by the environment's QUORVANE_INI "
                                                    "does not exist: give the path of a quorvane.ini")
             .arg(nada)},
        {{QStringLiteral("--pasta-log"), nada},
         {},
         NoIdiomaDoPrograma("Executa",
                            "The log folder %1 given with --pasta-log does not exist: create it, or name another")
             .arg(nada)},
        {{QStringLiteral("--pasta-log"), arquivo},
         {},
         NoIdiomaDoPrograma("Executa",
                            "%1, given with --pasta-log, is not a folder: name the folder the log is to go in")
             .arg(arquivo)},
    };
    for (const auto &r : recusas)
        for (const QString &comando : {QStringLiteral("executa"), QStringLiteral("lote")}) {
            // lote takes its folders as bare arguments, while executa takes one after /DIR=.
            const QStringList destino =
                comando == QLatin1String("lote") ? QStringList{banco} : QStringList{Dir + banco};
            const Saida s = Cli(QStringList{comando} + r.argumentos + destino, trabalho.path(), r.ambiente);
            EXPECT_EQ(s.status, 2) << qPrintable(s.Relato());
            // The refusal comes before there is an outcome to report, so standard output stays
            // empty; the reason goes to standard error.
            EXPECT_TRUE(s.saida.isEmpty()) << qPrintable(s.Relato());
            EXPECT_TRUE(s.erros.contains(r.erro)) << qPrintable(r.erro) << "\n" << qPrintable(s.Relato());
            // An empty current directory shows that the refusal came before a log was created.
            EXPECT_TRUE(QDir(trabalho.path()).isEmpty()) << qPrintable(s.Relato());
        }

    // The settings named are the ones read: one without a ledger key stops
    // the run naming that file, whichever way it was named; --ini wins.
    QProcessEnvironment comSemChave;
    comSemChave.insert(QStringLiteral("QUORVANE_INI"), iniSemChave);
    // The same keyless file is named once by the option and once by the environment, and both have
    // to stop for the same reason and name that file.
    for (const auto &[argumentos, ambiente] :
         {std::pair{QStringList{QStringLiteral("--ini"), iniSemChave}, QProcessEnvironment()},
          std::pair{QStringList{}, comSemChave}}) {
        const Saida s = Cli(QStringList{QStringLiteral("executa"), Dir + banco, QStringLiteral("--json")} + argumentos,
                            trabalho.path(), ambiente);
        EXPECT_EQ(Objeto(s)[QStringLiteral("reason")].toString(), QStringLiteral("no-ledger-key"))
            << qPrintable(s.Relato());
        EXPECT_TRUE(s.erros.contains(iniSemChave)) << qPrintable(s.Relato());
    }
    // The environment still names the keyless file here. If it were read, the run would stop with
    // no-ledger-key; reaching the version check shows that --ini was preferred.
    const Saida s = Cli({QStringLiteral("executa"), Dir + banco, QStringLiteral("--json"), QStringLiteral("--ini"), ini,
                         QStringLiteral("--pasta-log"), logs.path()},
                        trabalho.path(), comSemChave);
    const QJsonObject o = Objeto(s);
    EXPECT_EQ(o[QStringLiteral("reason")].toString(), QStringLiteral("version-not-expected")) << qPrintable(s.Relato());
    // The refusal's log went to --pasta-log, not to the current directory.
    EXPECT_EQ(QFileInfo(o[QStringLiteral("log")].toString()).absolutePath(), QFileInfo(logs.path()).absoluteFilePath());
    // One refused run writes one log file, and the runs before it must have left nothing here.
    EXPECT_EQ(QDir(logs.path()).entryList(QDir::Files).size(), 1);
    // Covers the whole test, since each run above was started in this folder.
    EXPECT_TRUE(QDir(trabalho.path()).isEmpty());
}

// The settings folder is named the way the window takes it, by executa,
// verifica and traduz alike: an argument holding "/DIR" anywhere, in any
// case, gives the text after its first "=" (the whole argument without one),
// and the last such argument counts.
TEST(CliRegistro, DiretorioComoAJanelaOLe) {
    QTemporaryDir raiz, trabalho;
    const QString pasta = raiz.filePath(QStringLiteral("loja"));
    // Has no conexao.dat. If the first of two /DIR arguments counted, the run would stop there
    // instead of reaching the database in loja.
    const QString vazia = raiz.filePath(QStringLiteral("vazia"));
    // The same folder under a name that ends in "/DIRY".
    const QString diry = raiz.filePath(QStringLiteral("DIRY"));
    QDir().mkpath(pasta);
    QDir().mkpath(vazia);
    // An ASSERT, because the form without "=" relies on this link. The conexao.dat reached through
    // it still gives the database by its path under loja, so the same comparison with arquivo
    // holds.
    ASSERT_TRUE(QFile::link(pasta, diry));
    const QString arquivo = Banco(pasta, QStringLiteral("5.03"));
    QProcessEnvironment ambiente;
    // Given through the environment, so the command line carries just the command and the folder
    // forms being tried.
    ambiente.insert(QStringLiteral("QUORVANE_INI"), EscreveIni(raiz.path(), QStringLiteral("x")));

    // The accepted forms vary the case, put text before the slash, repeat the argument or leave
    // out the "=". The last two fall one character short: DIR= lacks the slash and /DI= lacks the
    // R, so neither may be taken as the settings folder.
    const struct {
        QStringList argumentos;
        bool tomado; // the database of `pasta` is the one connected to
    } formas[] = {
        {{Dir + pasta}, true},
        {{QStringLiteral("/dir=") + pasta}, true},
        {{QStringLiteral("x/Dir=") + pasta}, true},
        {{Dir + vazia, Dir + pasta}, true},
        {{diry}, true}, // no "=": the whole argument
        {{QStringLiteral("DIR=") + pasta}, false},
        {{QStringLiteral("/DI=") + pasta}, false},
    };
    const auto conectouAPasta = [&](const QString &comando, const Saida &s) {
        // traduz gives no record to look at. It is asked for engine 1 while the settings connect
        // to engine 0, so a refusal naming both shows that it read the conexao.dat in the folder.
        if (comando == QLatin1String("traduz"))
            return s.status == 2 &&
                   s.erros.contains(
                       NoIdiomaDoPrograma("Traduz", "the settings connect to engine %1, not %2").arg(0).arg(1));
        const QJsonObject o = Objeto(s);
        // version-not-expected can be given just after the version has been read, so together with
        // the database path it shows that the run connected to the right file.
        return s.status == 2 && o[QStringLiteral("database")].toString() == arquivo &&
               o[QStringLiteral("reason")].toString() == QStringLiteral("version-not-expected");
    };
    // /EXE=AUTO also starts with a slash but does not contain /DIR, so it must not be mistaken for
    // the settings folder.
    const std::pair<QString, QStringList> comandos[] = {
        {QStringLiteral("executa"), {QStringLiteral("executa"), QStringLiteral("/EXE=AUTO"), QStringLiteral("--json")}},
        {QStringLiteral("verifica"), {QStringLiteral("verifica"), QStringLiteral("--json")}},
        {QStringLiteral("traduz"),
         {QStringLiteral("traduz"), QStringLiteral("--motor=1"), QStringLiteral("--comandos")}},
    };
    // Seven forms with three commands make 21 runs. They share one database, which works because
    // each run is expected to be refused before it changes anything.
    for (const auto &f : formas)
        for (const auto &[comando, inicio] : comandos) {
            const Saida s = Cli(inicio + f.argumentos, trabalho.path(), ambiente);
            const QString caso = comando + QLatin1Char(' ') + f.argumentos.join(QLatin1Char(' ')) + QLatin1Char('\n');
            if (f.tomado) {
                EXPECT_TRUE(conectouAPasta(comando, s)) << qPrintable(caso + s.Relato());
            } else {
                // A form that is not accepted has to stop the command before it reports a result.
                // The database path must not appear on standard error either, which would mean
                // that the settings in loja had been read after all.
                EXPECT_EQ(s.status, 2) << qPrintable(caso + s.Relato());
                EXPECT_TRUE(s.saida.isEmpty()) << qPrintable(caso + s.Relato());
                EXPECT_FALSE(s.erros.contains(arquivo)) << qPrintable(caso + s.Relato());
            }
        }
}

// A SYSDBA password the server refuses: one attempt, and the setting and the
// file it came from named once.
TEST(CliRegistro, LoginRecusadoNomeiaAConfiguracao) {
    // The server accepts one password and the settings file below gives another, so the address
    // and the database are right and the login alone can fail.
    teste::ServidorFirebird servidor(QStringLiteral("certa"));
    const QString caminho = servidor.CriaBanco(QStringLiteral("LOJA.FDB"));
    QTemporaryDir pasta;
    const QString ini = EscreveIni(pasta.path(), QStringLiteral("errada"));
    teste::EscreveArquivo(pasta.filePath(QStringLiteral("conexao.dat")),
                          ("BANCODADOS=INTERBASE\nDATABASE=" + servidor.Endereco(caminho) + "\n").toUtf8());
    const Saida s =
        Cli({QStringLiteral("executa"), Dir + pasta.path(), QStringLiteral("--json"), QStringLiteral("--ini"), ini},
            pasta.path());
    EXPECT_EQ(s.status, 2) << qPrintable(s.Relato());
    const QJsonObject o = Objeto(s);
    EXPECT_EQ(o[QStringLiteral("outcome")].toString(), QStringLiteral("not-connected"));
    EXPECT_EQ(o[QStringLiteral("reason")].toString(), QStringLiteral("login-refused"));
    // The whole sentence is compared, with the section and key of the setting and the path given
    // with --ini, so the reader knows which line of which file to correct.
    EXPECT_EQ(Ocorrencias(s.erros, teste::NoIdiomaDoPrograma("Conexao", "The server refused the login of SYSDBA "
                                                                        "with the password of %1 in %2: write there "
                                                                        "the server's SYSDBA password; trying again "
                                                                        "with the same one cannot help")
                                       .arg(QStringLiteral("[Firebird] SenhaAdministrador"), ini)),
              1)
        << qPrintable(s.Relato());
    // Firebird's own words for a refused login. A second attempt that was reported would print
    // them again.
    EXPECT_EQ(Ocorrencias(s.erros, QStringLiteral("Your user name and password are not defined")), 1)
        << qPrintable(s.Relato());
    // Relato joins the status and both outputs, so this one check covers the record and the
    // messages: the password that was tried may not appear in either.
    EXPECT_FALSE(s.Relato().contains(QStringLiteral("errada")));
}

// The database file held by another engine instance: a server of the test's
// own keeps an attachment to it while executa and verifica open the same
// file embedded. Each refuses at once, naming another program, and leaves
// the file as it was.
TEST(CliRegistro, ArquivoPresoPorOutroServidor) {
    teste::ServidorFirebird servidor(QStringLiteral("x"));
    const QString caminho = servidor.CriaBanco(QStringLiteral("LOJA.FDB"));
    ConexaoQt retida;
    // This connection goes through the server's address, while the conexao.dat written below holds
    // the bare path. The program therefore opens the same file with an engine of its own, and the
    // two meet at the file.
    retida.DefinePerfil(teste::PerfilFirebird(servidor.Endereco(caminho), QStringLiteral("x")));
    // retida has to stay open until the end of the test. It is what holds the file during the
    // runs, and it reads the file again afterwards.
    retida.Abre();
    retida.ExecutaDireto(QStringLiteral("CREATE TABLE GER_DBVERSAO (VERSAO VARCHAR(10), RELEASE_BANCO INTEGER)"));
    // 5.04 is the version an update starts from, so the version gives no ground for a refusal and
    // the held file is what has to stop the run.
    retida.ExecutaDireto(QStringLiteral("INSERT INTO GER_DBVERSAO VALUES ('5.04', 0)"));
    QTemporaryDir pasta, trabalho;
    teste::EscreveArquivo(pasta.filePath(QStringLiteral("conexao.dat")),
                          QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1\n").arg(caminho).toUtf8());
    const QString ini = EscreveIni(pasta.path(), QStringLiteral("x"));
    for (const QString &comando : {QStringLiteral("executa"), QStringLiteral("verifica")}) {
        const Saida s =
            Cli({comando, Dir + pasta.path(), QStringLiteral("--json"), QStringLiteral("--ini"), ini}, trabalho.path());
        const QJsonObject o = Objeto(s);
        EXPECT_EQ(s.status, 2) << qPrintable(comando + QLatin1Char('\n') + s.Relato());
        EXPECT_EQ(o[QStringLiteral("outcome")].toString(), QStringLiteral("not-connected")) << qPrintable(s.Relato());
        // The engine did find the file, so the reason must be neither database-missing nor
        // server-unreachable; a script can tell that trying later may help.
        EXPECT_EQ(o[QStringLiteral("reason")].toString(), QStringLiteral("database-held")) << qPrintable(s.Relato());
        EXPECT_EQ(o[QStringLiteral("exit_status")].toInt(), 2) << qPrintable(s.Relato());
        // The message joins two parts: the engine's own words and the program's advice. For the
        // second check %1 is filled with nothing, which leaves the text from ". Another program"
        // onwards to look for.
        const QString mensagem = o[QStringLiteral("message")].toString();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Database already opened with engine instance")))
            << qPrintable(s.Relato());
        // The program's sentence after the engine's words.
        EXPECT_TRUE(mensagem.contains(teste::NoIdiomaDoPrograma("ConexaoQt", "%1. Another program has this database "
                                                                             "open: close it, or wait for it to "
                                                                             "finish, and try again")
                                          .arg(QString())))
            << qPrintable(s.Relato());
        // The database was never reached, so no log may be left in the current directory.
        EXPECT_TRUE(QDir(trabalho.path()).isEmpty()) << qPrintable(s.Relato());
    }
    // Nothing reached the file: the attachment that held it reads it as it was.
    EXPECT_EQ(teste::Consulta(retida, QStringLiteral("select VERSAO from GER_DBVERSAO"), 1),
              (std::vector<QStringList>{{"5.04"}}));
    // Counts the tables that are not Firebird's own. The one made above must still be alone, so
    // neither run created a table in the file.
    EXPECT_EQ(
        teste::Consulta(retida, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0"), 1),
        (std::vector<QStringList>{{"1"}}));
}

} // namespace
