// The terminal program as a user runs it: its arguments on every command,
// the ledger key commands, the password file, and update runs of the
// embedded script against embedded Firebird databases, whose summary, result
// line and exit status must say what the log says.
#include "platform/Cifra.h"
#include "tests/support/Arquivos.h"
#include "tests/support/Firebird.h"
#include "tests/support/TextosCli.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;
using qv::teste::BancoFirebirdTemporario;
using qv::teste::ErroDoCli;
using qv::teste::InicioNoIdiomaDoPrograma;
using qv::teste::LinhasDoLog;
using qv::teste::NoIdiomaDoPrograma;
using qv::teste::UsoDoCli;

namespace {

// The status starts at -1 and stays there when the process crashed or was killed. Every case
// expects 0, 1 or 2, so a run that did not end by itself cannot pass for an expected result.
struct Saida {
    int status = -1;
    QString saida, erros;
};

// The program as built, and the suite's build of it for whole runs whose
// subject is not the script's pause.
constexpr const char *Programa = QUORVANE_CLI, *ProgramaSemPausa = QUORVANE_CLI_SEM_PAUSA;

// The program with no terminal, in `diretorio`, its embedded engine with a
// lock directory of its own. `aoErro`, when given, sees standard error as it
// arrives and may act on the running program's files.
Saida Cli(const QStringList &argumentos, const QString &diretorio, const QByteArray &entrada = {},
          const std::function<void(const QString &erros, qint64 pid)> &aoErro = {}, const char *programa = Programa) {
    // Declared before the process, so it is destroyed after it: the lock directory outlives the
    // program that uses it. Each call makes a new one, so two runs in a test share no lock files.
    QTemporaryDir trava;
    QProcess p;
    // The whole environment is copied and one variable added, because setProcessEnvironment
    // replaces what the child would otherwise inherit.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), trava.path());
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(diretorio);
    Saida s;
    // The handler runs inside waitForFinished below, which reads the pipes while it waits, so no
    // event loop is needed. It captures locals by reference, which holds because the process does
    // not outlive this function.
    if (aoErro)
        QObject::connect(&p, &QProcess::readyReadStandardError, [&] {
            // The callback is given all the text so far and not just the new piece, so a message
            // that arrives in two parts is still found. For the same reason a message once seen is
            // seen again on each later call, and a callback that must act once has to remember
            // that it did.
            s.erros += QString::fromUtf8(p.readAllStandardError());
            aoErro(s.erros, p.processId());
        });
    p.start(QString::fromUtf8(programa), argumentos);
    p.write(entrada);
    // Closing the channel gives the program an end of input after the bytes of `entrada`. With the
    // default empty input, a command that reads standard input meets the end at once instead of
    // waiting for the time limit.
    p.closeWriteChannel();
    // The failure is recorded without leaving the function, since a fatal assertion cannot be used
    // where a value is returned. The second wait collects the killed process, which then counts as
    // crashed and gives status -1.
    if (!p.waitForFinished(180000)) {
        ADD_FAILURE() << "quorvane-cli did not finish within 180 s";
        p.kill();
        p.waitForFinished();
    }
    s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.saida = QString::fromUtf8(p.readAllStandardOutput());
    // Appended, not assigned: when `aoErro` is given the handler has already taken most of the
    // text out of the process, and this adds what arrived after its last call.
    s.erros += QString::fromUtf8(p.readAllStandardError());
    return s;
}

// Every entry of a folder with its size, modification time and bytes: two
// equal pictures mean nothing was written, created or touched there.
QMap<QString, QByteArray> Retrato(const QString &pasta) {
    QMap<QString, QByteArray> r;
    // Hidden and System bring in dot files, FIFOs and dangling links, which a plain listing leaves
    // out, so a stray temporary file shows up too. The listing does not go into subfolders: what
    // changes inside one is seen only through the subfolder's own size and time.
    const QFileInfoList entradas =
        QDir(pasta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &i : entradas) {
        QFile f(i.absoluteFilePath());
        const QByteArray conteudo = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        // The time is kept in milliseconds beside the hash, so a file rewritten with the very same
        // bytes still changes the picture. The hash keeps an entry short however large the
        // database is.
        r.insert(i.fileName(), QByteArray::number(i.size()) + ' ' +
                                   QByteArray::number(i.lastModified().toMSecsSinceEpoch()) + ' ' +
                                   QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
    }
    return r;
}

// A file of the source tree.
QString Fontes(const QString &caminho) { return QDir(QStringLiteral(QV_FONTE)).filePath(caminho); }

// A fresh 5.04 demo database and its conexao.dat, from the demo builder.
QString CriaDemo(const QString &pasta) {
    const QString caminho = QDir(pasta).filePath(QStringLiteral("QUORVANE.FDB"));
    qv::teste::CriaBancoDemo(caminho);
    return caminho;
}

// The header values of the script source the program embeds.
QString CabecalhoDoScript(const QString &chave) {
    QFile f(Fontes(QStringLiteral("scripts/Atualizacao.sql")));
    // A missing source or key gives a marker text instead of a failure here. The marker ends up in
    // the text the caller expects, so the comparison fails there and shows the reason.
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<no script source>");
    // The key must open a line, either bare or after "//", and its value runs up to the first ";".
    // A line "//VERSAOBANCO=5.04;" gives 5.04, which is group 2 because the optional slashes are
    // group 1. The first match in the source wins.
    const QRegularExpression re(QStringLiteral("^(//)?%1=([^;]*);").arg(chave), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(2) : QStringLiteral("<no %1>").arg(chave);
}

// One folder and one database serve all the cases, and each run is compared with the picture taken
// before the first. Nothing is restored between cases, so once one of them changes the folder the
// later ones fail as well: read the first failure.
TEST(CliArgumentos, AjudaVersaoERecusasNaoTocamNada) {
    QTemporaryDir pasta;
    const QString base = CriaDemo(pasta.path());
    const QString dir = QStringLiteral("/DIR=") + pasta.path();
    const QString chave = pasta.filePath(QStringLiteral("quorvane-livro.chave"));
    // The three values are read from the script source, so a new script version needs no change in
    // this test.
    const QString versao =
        NoIdiomaDoPrograma("main", "Embedded update script: expects database version %1, release %2; brings the "
                                   "database to version %3\n")
            .arg(CabecalhoDoScript(QStringLiteral("VERSAOBANCO")), CabecalhoDoScript(QStringLiteral("RELEASEBANCO")),
                 CabecalhoDoScript(QStringLiteral("VERSAO_ATUALIZACAO")));
    // The status decides which text is checked: `saida` when it is 0, `erros` otherwise. The other
    // field is left empty and not looked at. A new row must fill the field that belongs to its
    // status, because an empty text is found in any output and would prove nothing.
    const struct Caso {
        QStringList argumentos;
        int status;
        QString saida; // found on standard output (help, version)
        QString erros; // found on standard error (refusals)
    } casos[] = {
        {{QStringLiteral("--help")}, 0, UsoDoCli(QStringLiteral("<")), {}},
        {{QStringLiteral("-h")}, 0, QStringLiteral("executa"), {}},
        {{QStringLiteral("--version")}, 0, versao, {}},
        {{}, 2, {}, NoIdiomaDoPrograma("main", "no command given")},
        {{QStringLiteral("--nada")},
         2,
         {},
         NoIdiomaDoPrograma("QCommandLineParser", "Unknown option '%1'.").arg("nada")},
        {{QStringLiteral("atualiza")}, 2, {}, NoIdiomaDoPrograma("main", "unknown command \"%1\"").arg("atualiza")},
        // Each of these would run a whole update if it were not refused.
        {{QStringLiteral("executa"), QStringLiteral("--help"), dir, QStringLiteral("/EXE=AUTO")},
         0,
         UsoDoCli(QStringLiteral("executa")),
         {}},
        {{QStringLiteral("executa"), dir, QStringLiteral("/EXE=AUTO"), QStringLiteral("-h")},
         0,
         QStringLiteral("--retoma"),
         {}},
        {{QStringLiteral("executa"), dir, QStringLiteral("/EXE=AUTO"), QStringLiteral("--retome")},
         2,
         {},
         NoIdiomaDoPrograma("QCommandLineParser", "Unknown option '%1'.").arg("retome")},
        {{QStringLiteral("executa"), dir, QStringLiteral("/EXE=AUTO"), QStringLiteral("--json=sim")},
         2,
         {},
         NoIdiomaDoPrograma("QCommandLineParser", "Unexpected value after '%1'.").arg("--json")},
        {{QStringLiteral("executa"), dir, QStringLiteral("AUTO")},
         2,
         {},
         NoIdiomaDoPrograma("Executa", "\"%1\" is none of /DIR=directory, /EXE=AUTO and /RETOMA").arg("AUTO")},
        {{QStringLiteral("verifica"), QStringLiteral("--help")}, 0, UsoDoCli(QStringLiteral("verifica")), {}},
        {{QStringLiteral("verifica"), dir, QStringLiteral("-h")}, 0, QStringLiteral("--json"), {}},
        {{QStringLiteral("verifica"), dir, QStringLiteral("--jsn")},
         2,
         {},
         NoIdiomaDoPrograma("QCommandLineParser", "Unknown option '%1'.").arg("jsn")},
        {{QStringLiteral("verifica"), dir, QStringLiteral("tudo")},
         2,
         {},
         NoIdiomaDoPrograma("Verifica", "Unexpected argument: \"%1\"").arg("tudo")},
        {{QStringLiteral("executa"), dir, QStringLiteral("/EXE=AUTO"), QStringLiteral("/RETOMA=SIM")},
         2,
         {},
         NoIdiomaDoPrograma("Executa", "\"%1\" is none of /DIR=directory, /EXE=AUTO and /RETOMA").arg("/RETOMA=SIM")},
        {{QStringLiteral("traduz"), QStringLiteral("--help")}, 0, QStringLiteral("3 SQL Server"), {}},
        {{QStringLiteral("traduz"), QStringLiteral("-h"), dir}, 0, UsoDoCli(QStringLiteral("traduz")), {}},
        {{QStringLiteral("traduz"), dir, QStringLiteral("--motor")},
         2,
         {},
         NoIdiomaDoPrograma("QCommandLineParser", "Missing value after '%1'.").arg("--motor")},
        {{QStringLiteral("traduz"), dir, QStringLiteral("--motor=0"), QStringLiteral("-x")},
         2,
         {},
         NoIdiomaDoPrograma("QCommandLineParser", "Unknown option '%1'.").arg("x")},
        {{QStringLiteral("traduz"), dir, QStringLiteral("--motor=0"), QStringLiteral("a.sql"), QStringLiteral("b.sql")},
         2,
         {},
         NoIdiomaDoPrograma("Traduz", "only one script file can be given")},
        {{QStringLiteral("traduz"), QStringLiteral("--motor=um")},
         2,
         {},
         NoIdiomaDoPrograma("Traduz", "'%1' is not an engine code").arg("um")},
        // senha is given a good password on standard input each time: only
        // the refusal keeps it from writing a file.
        {{QStringLiteral("senha"), QStringLiteral("--help")}, 0, UsoDoCli(QStringLiteral("senha")), {}},
        {{QStringLiteral("senha"), QStringLiteral("-h"), pasta.filePath(QStringLiteral("senhabd.dat"))},
         0,
         UsoDoCli(QStringLiteral("senha")),
         {}},
        {{QStringLiteral("senha"), QStringLiteral("--forca")},
         2,
         {},
         NoIdiomaDoPrograma("QCommandLineParser", "Unknown option '%1'.").arg("forca")},
        {{QStringLiteral("senha"), QStringLiteral("a.dat"), QStringLiteral("b.dat")},
         2,
         {},
         NoIdiomaDoPrograma("ComandoSenha", "only one file can be given")},
        {{QStringLiteral("livro"), QStringLiteral("--help")}, 0, UsoDoCli(QStringLiteral("livro chaves")), {}},
        {{QStringLiteral("livro"), QStringLiteral("chaves"), QStringLiteral("-h")},
         0,
         UsoDoCli(QStringLiteral("livro chaves")),
         {}},
        {{QStringLiteral("livro"), QStringLiteral("decifra"), QStringLiteral("--help"), QStringLiteral("--chave"),
          chave},
         0,
         UsoDoCli(QStringLiteral("livro")),
         {}},
        {{QStringLiteral("livro"), QStringLiteral("chaves"), QStringLiteral("--publica")},
         2,
         {},
         NoIdiomaDoPrograma("QCommandLineParser", "Unknown option '%1'.").arg("publica")},
        {{QStringLiteral("livro"), QStringLiteral("chaves"), QStringLiteral("suporte.chave")},
         2,
         {},
         NoIdiomaDoPrograma("ComandoLivro", "chaves takes no argument besides --secreta FILE")},
        {{QStringLiteral("livro"), QStringLiteral("decifra"), QStringLiteral("--chave"), chave, QStringLiteral("a"),
          QStringLiteral("b")},
         2,
         {},
         NoIdiomaDoPrograma("ComandoLivro", "decifra takes one value at most")},
        {{QStringLiteral("livro"), QStringLiteral("sela")},
         2,
         {},
         NoIdiomaDoPrograma("ComandoLivro", "unknown livro action \"%1\"").arg("sela")},
    };
    const QMap<QString, QByteArray> antes = Retrato(pasta.path());
    // Two pictures of an empty folder would be equal as well, so the comparisons below mean
    // something only if the database and its connection file are really there.
    ASSERT_TRUE(antes.contains(QStringLiteral("QUORVANE.FDB")));
    ASSERT_TRUE(antes.contains(QStringLiteral("conexao.dat")));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        // The test folder is also the working directory, so a relative name such as a.dat in the
        // senha cases would be created where the picture sees it.
        const Saida s = Cli(c.argumentos, pasta.path(), "Segredo12\n");
        EXPECT_EQ(s.status, c.status) << s.erros.toStdString();
        // Help and version must leave standard error empty, and a refusal must leave standard
        // output empty, so a script reading one stream never gets text meant for the other.
        if (c.status == 0) {
            EXPECT_TRUE(s.saida.contains(c.saida)) << s.saida.toStdString();
            EXPECT_TRUE(s.erros.isEmpty()) << s.erros.toStdString();
        } else {
            // A refusal names the fault and shows the usage, on standard error alone.
            EXPECT_TRUE(s.erros.contains(ErroDoCli(c.erros))) << s.erros.toStdString();
            EXPECT_TRUE(s.erros.contains(UsoDoCli())) << s.erros.toStdString();
            EXPECT_TRUE(s.saida.isEmpty()) << s.saida.toStdString();
        }
        EXPECT_EQ(Retrato(pasta.path()), antes) << "the folder or its database changed";
    }
}

// The program speaks the language it was built in, not the English of its
// code: verifica's report of a real database, and the refusal of a log
// folder that does not exist, after the error prefix (the same word in
// Spanish, so not one of the texts that must differ).
TEST(CliIdioma, RelatorioERecusaNoIdiomaDaConstrucao) {
    QTemporaryDir pasta;
    CriaDemo(pasta.path());
    // The context and the English text together are the key to the translation. The checks below
    // repeat these literals, and both copies must stay the same down to the blanks and the line
    // end, or the loop that follows guards a text the checks no longer use.
    const struct {
        const char *contexto, *ingles;
    } textos[] = {
        {"Verifica", "Verdict:         the run would start\n"},
        {"Verifica", "Found:           version %1, release %2\n"},
        {"Executa", "The log folder %1 given with --pasta-log does not exist: create it, or name another"},
    };
    // If a translation were missing, the expected text would be the English one and the checks
    // below would pass on an untranslated program. Stopping here keeps them from proving nothing.
    for (const auto &t : textos)
        ASSERT_NE(NoIdiomaDoPrograma(t.contexto, t.ingles), QString::fromUtf8(t.ingles))
            << "the build has no translation of: " << t.ingles;

    const Saida verifica = Cli({QStringLiteral("verifica"), QStringLiteral("/DIR=") + pasta.path()}, pasta.path());
    EXPECT_EQ(verifica.status, 0) << verifica.erros.toStdString();
    EXPECT_TRUE(verifica.saida.contains(NoIdiomaDoPrograma("Verifica", "Verdict:         the run would start\n")))
        << verifica.saida.toStdString();
    // The demo database is made at version 5.04, release 0, so the translated line is filled with
    // those two values before the comparison.
    EXPECT_TRUE(verifica.saida.contains(NoIdiomaDoPrograma("Verifica", "Found:           version %1, release %2\n")
                                            .arg(QStringLiteral("5.04"), QStringLiteral("0"))))
        << verifica.saida.toStdString();
    // Finding the translated line does not exclude an English one beside it, so the English label
    // is looked for separately.
    EXPECT_FALSE(verifica.saida.contains(QStringLiteral("Verdict:"))) << verifica.saida.toStdString();

    // The folder is named but never created, which is the condition the refusal is about.
    const QString semPasta = pasta.filePath(QStringLiteral("logs"));
    const Saida recusa = Cli(
        {QStringLiteral("executa"), QStringLiteral("/DIR=") + pasta.path(), QStringLiteral("--pasta-log"), semPasta},
        pasta.path());
    EXPECT_EQ(recusa.status, 2) << recusa.erros.toStdString();
    EXPECT_TRUE(recusa.erros.contains(
        ErroDoCli(NoIdiomaDoPrograma(
                      "Executa", "The log folder %1 given with --pasta-log does not exist: create it, or name another")
                      .arg(semPasta))))
        << recusa.erros.toStdString();
    // The text stops before the folder's path, so it matches an untranslated message whatever the
    // temporary folder is called.
    EXPECT_FALSE(recusa.erros.contains(QStringLiteral("ERROR: The log folder"))) << recusa.erros.toStdString();
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("LogExecucao_*")}).isEmpty()) << "nothing ran";
}

// The password file is replaced, never written through: a link is refused
// with its target untouched, and another name of the same file keeps the
// old file whole.
TEST(CliSenha, NaoEscreveAtravesDeLigacaoNemMudaOutroArquivo) {
    enum class Forma { LigacaoSimbolica, LigacaoPendente, LigacaoFisica };
    const struct {
        const char *nome;
        Forma forma;
        int status;
    } casos[] = {
        {"symbolic link to a file", Forma::LigacaoSimbolica, 1},
        {"symbolic link to nothing", Forma::LigacaoPendente, 1},
        {"second name of a file", Forma::LigacaoFisica, 0},
    };
    // lstat looks at the name itself and does not follow a link. The mask drops the file type and
    // keeps the permission bits: 0100600 becomes 0600. A path that does not exist gives -1, which
    // equals no real mode.
    const auto modo = [](const QString &caminho) {
        struct stat st {};
        return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("alvo.dat"));
        const QString senha = pasta.filePath(QStringLiteral("senhabd.dat"));
        // For the pending link the target is left out on purpose, so the link made below points to
        // nothing.
        if (c.forma != Forma::LigacaoPendente) {
            QFile f(alvo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("conteudo antigo\n");
            f.close();
            // The mode is set explicitly because a newly created file gets one that depends on the
            // umask of whoever runs the suite, and the check after the run needs a known starting
            // value.
            ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), 0644), 0);
        }
        // A hard link gives the same file a second name, while QFile::link makes a symbolic link
        // at `senha` that holds the path of `alvo`. Both calls take the existing path first and
        // the new name second.
        if (c.forma == Forma::LigacaoFisica)
            ASSERT_EQ(::link(QFile::encodeName(alvo).constData(), QFile::encodeName(senha).constData()), 0);
        else ASSERT_TRUE(QFile::link(alvo, senha));
        const QMap<QString, QByteArray> antes = Retrato(pasta.path());

        const Saida s = Cli({QStringLiteral("senha"), senha}, pasta.path(), "Segredo12\n");
        EXPECT_EQ(s.status, c.status) << s.erros.toStdString();
        // Opening a dangling link for writing with creation allowed would make its target, so the
        // target's existence tells whether the program wrote through the link.
        if (c.forma == Forma::LigacaoPendente) {
            EXPECT_FALSE(QFileInfo::exists(alvo)) << "the link's target was created";
        } else {
            // With two names for one file, writing in place or changing the mode through `senha`
            // would show here under `alvo`. Old text and mode 0644 together mean that `senha` now
            // names a new file and the old one was left alone.
            QFile f(alvo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("conteudo antigo\n"));
            EXPECT_EQ(modo(alvo), 0644) << "another file's mode changed";
        }
        if (c.status != 0) {
            EXPECT_TRUE(s.erros.contains(ErroDoCli(
                NoIdiomaDoPrograma("ComandoSenha",
                                   "%1 is a symbolic link (to %2); nothing written. Give the path of the file itself.")
                    .arg(senha, alvo))))
                << s.erros.toStdString();
            // On a refusal the whole folder must match its earlier picture, which also rules out a
            // temporary file left beside the link.
            EXPECT_EQ(Retrato(pasta.path()), antes);
            EXPECT_TRUE(QFileInfo(senha).isSymLink());
        } else {
            EXPECT_FALSE(QFileInfo(senha).isSymLink());
            EXPECT_EQ(modo(senha), 0600);
            // The 256 bytes are the 255 of the line plus its line end.
            EXPECT_EQ(QFileInfo(senha).size(), 256) << "one scrambled line of 255 bytes";
            // Hidden files are counted too, so a leftover whose name starts with a dot would make
            // three. The two expected are alvo.dat and senhabd.dat.
            EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
                << "no temporary file is left behind";
        }
    }
}

// The program makes the pair, the test encrypts with the printed public key through CifraLivro,
// and the program decrypts with the secret file. Each later step depends on the first, so a
// failure to create the pair or to print its public key ends the test at once.
TEST(CliLivro, ParDeChavesEDecifracao) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("suporte.chave"));
    const Saida chaves =
        Cli({QStringLiteral("livro"), QStringLiteral("chaves"), QStringLiteral("--secreta"), arquivo}, dir.path());
    ASSERT_EQ(chaves.status, 0) << chaves.erros.toStdString();
    // Read and write for the owner are masked out, under both of Qt's names for them, and nothing
    // may remain. Any right for group or others, or an execute bit, fails the check.
    EXPECT_EQ(QFileInfo(arquivo).permissions() &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFileDevice::Permissions{});
    ASSERT_TRUE(chaves.saida.startsWith(QStringLiteral("ChavePublica="))) << chaves.saida.toStdString();
    // The prefix "ChavePublica=" has 13 characters, so mid(13) leaves the key alone. The assertion
    // before it makes sure the prefix is there, and trimming removes the line end.
    const CifraLivro cifra(chaves.saida.trimmed().mid(13));
    // The secret is read from the file and searched for in the output. It is trimmed first because
    // a line end stored in the file would otherwise keep a printed key from matching.
    EXPECT_FALSE(chaves.saida.contains(QString::fromLatin1([&] {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        return f.readAll().trimmed();
    }())))
        << "the secret key is never printed";

    // The accented letters make the round trip cover text outside ASCII, not just the SQL around
    // it.
    const QString texto = QStringLiteral("UPDATE GER_DBVERSAO SET OBSERVACAO = 'Atualização';");
    const Saida uma = Cli({QStringLiteral("livro"), QStringLiteral("decifra"), QStringLiteral("--chave"), arquivo,
                           cifra.DLL_Cript(texto)},
                          dir.path());
    EXPECT_EQ(uma.status, 0) << uma.erros.toStdString();
    EXPECT_EQ(uma.saida, texto + QLatin1Char('\n'));

    // Without a value on the command line, decifra reads one value per line from standard input.
    // The empty line between the two is deliberate: the expected output has just two lines, so a
    // blank line is passed over and is no error.
    const QByteArray entrada = (cifra.DLL_Cript(QStringLiteral("A;")) + QStringLiteral("\n\n") +
                                cifra.DLL_Cript(QStringLiteral("B;")) + QStringLiteral("\n"))
                                   .toLatin1();
    const Saida varias = Cli({QStringLiteral("livro"), QStringLiteral("decifra"), QStringLiteral("--chave"), arquivo},
                             dir.path(), entrada);
    EXPECT_EQ(varias.status, 0);
    EXPECT_EQ(varias.saida, QStringLiteral("A;\nB;\n"));

    // Another pair's value does not open; an existing key file is never replaced.
    const Saida alheia = Cli({QStringLiteral("livro"), QStringLiteral("decifra"), QStringLiteral("--chave"), arquivo,
                              CifraLivro(GeraParChavesLivro().Publica).DLL_Cript(texto)},
                             dir.path());
    // Besides the status, nothing may reach standard output, so a caller that captures it cannot
    // take a failed decryption for a statement.
    EXPECT_EQ(alheia.status, 1);
    EXPECT_TRUE(alheia.saida.isEmpty());
    const Saida denovo =
        Cli({QStringLiteral("livro"), QStringLiteral("chaves"), QStringLiteral("--secreta"), arquivo}, dir.path());
    EXPECT_EQ(denovo.status, 1);
    // No public key may be printed when the pair was not stored: values encrypted with it could
    // not be opened with the secret already in the file.
    EXPECT_TRUE(denovo.saida.isEmpty());

    // A key file has a known size: anything longer is refused after that
    // many bytes, even a device that never ends.
    const Saida zeros = Cli({QStringLiteral("livro"), QStringLiteral("decifra"), QStringLiteral("--chave"),
                             QStringLiteral("/dev/zero"), cifra.DLL_Cript(texto)},
                            dir.path());
    // A program that read the device to its end would never finish and would come back from Cli
    // with -1 after the time limit, so status 1 also shows that the reading stopped.
    EXPECT_EQ(zeros.status, 1);
    EXPECT_TRUE(zeros.erros.contains(NoIdiomaDoPrograma("ComandoLivro",
                                                        "%1 holds more than the %2 bytes of a secret key file: give "
                                                        "the file that \"quorvane-cli livro chaves\" wrote")
                                         .arg(QStringLiteral("/dev/zero"))
                                         .arg(64)))
        << zeros.erros.toStdString();
}

// Only a regular file (or none) is replaced by the password file: a FIFO or
// a device node at the path is left as it is, and the refusal says what it is.
TEST(CliSenha, SoSubstituiUmArquivoComum) {
    // Opening a FIFO for writing blocks until somebody reads from it, and nobody does here. A
    // program that opened the path before looking at its type would hang until the limit in Cli.
    QTemporaryDir pasta;
    const QString fifo = pasta.filePath(QStringLiteral("senhabd.dat"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Each type name is translated on its own and then put into the translated refusal as its
    // second value, so both texts need an entry in the build's language. Writing to /dev/null
    // would succeed without a trace, which leaves the status and the message as the only evidence
    // in that case.
    const struct {
        QString caminho, tipo;
    } casos[] = {
        {fifo, teste::NoIdiomaDoPrograma("ArquivoTexto", "a FIFO (named pipe)")},
        {QStringLiteral("/dev/null"), teste::NoIdiomaDoPrograma("ArquivoTexto", "a character device")},
        {pasta.path(), teste::NoIdiomaDoPrograma("ArquivoTexto", "a folder")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        const Saida s = Cli({QStringLiteral("senha"), c.caminho}, pasta.path(), "Segredo12\n");
        EXPECT_EQ(s.status, 1) << s.erros.toStdString();
        EXPECT_TRUE(s.erros.contains(
            ErroDoCli(NoIdiomaDoPrograma("ComandoSenha", "%1 is %2, not a password file; nothing written. "
                                                         "Give the path of a regular file, or of one to "
                                                         "create.")
                          .arg(c.caminho, c.tipo))))
            << s.erros.toStdString();
    }
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
    // System is needed for the listing to show a FIFO at all. The one entry expected is the FIFO
    // itself, so a forgotten temporary file would make two.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 1)
        << "a temporary file is left behind";
}

// The result line read back as a script reads it: key=value pairs, a value
// in double quotes when it holds a blank, with \" and \\ inside.
QMap<QString, QString> LeLinhaResultado(const QString &linha) {
    // The line is walked once with `i` at the start of a key. From outcome=completed log="/tmp/a
    // b.txt" it makes two entries, the second with its blank kept and its quotes removed.
    QMap<QString, QString> r;
    int i = 0;
    while (i < linha.size()) {
        const int igual = linha.indexOf(QLatin1Char('='), i);
        // Text after the last pair that has no "=" ends the reading and is dropped without an
        // error, so the callers check the keys they need.
        if (igual < 0) break;
        const QString chave = linha.mid(i, igual - i);
        QString valor;
        i = igual + 1;
        if (i < linha.size() && linha[i] == QLatin1Char('"')) {
            for (++i; i < linha.size() && linha[i] != QLatin1Char('"'); ++i) {
                // The backslash is skipped and the character after it is taken as it is, so an
                // escaped quote joins the value instead of ending it. A backslash that is the last
                // character of the line stands for itself.
                if (linha[i] == QLatin1Char('\\') && i + 1 < linha.size()) ++i;
                valor += linha[i];
            }
            // Steps over the closing quote. If the quote was never closed, `i` ends one past the
            // length and the outer loop stops.
            ++i;
        } else {
            while (i < linha.size() && linha[i] != QLatin1Char(' ')) valor += linha[i++];
        }
        // A key that appears twice keeps its last value, as QMap::insert replaces the earlier one.
        r.insert(chave, valor);
        while (i < linha.size() && linha[i] == QLatin1Char(' ')) ++i;
    }
    return r;
}

// Flattens the object into the same kind of map as LeLinhaResultado, so one set of checks serves
// both output forms. Whole numbers become decimal text, and null becomes "<null>" so that it
// differs from an empty string. Text that does not parse gives an empty map besides the failure
// recorded here.
QMap<QString, QString> LeJson(const QString &texto) {
    QMap<QString, QString> r;
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    EXPECT_EQ(erro.error, QJsonParseError::NoError) << texto.toStdString();
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it)
        r.insert(it.key(), it->isDouble() ? QString::number(it->toInt())
                           : it->isNull() ? QStringLiteral("<null>")
                                          : it->toString());
    return r;
}

// The test framework builds a new fixture for each test, so every test starts in an empty folder
// of its own. Inside one test the folder is shared, and loops that make several databases have to
// empty it themselves.
struct CliExecuta : ::testing::Test {
    QTemporaryDir dir;

    // A database with the version table alone: the run's statements on the
    // dealership tables fail and are logged.
    QString BaseSoVersao(const QString &versao) {
        const QString caminho = dir.filePath(QStringLiteral("DEALER.FDB"));
        qv::teste::Isql(
            QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA';\n"
                           "CREATE TABLE GER_DBVERSAO (VERSAO VARCHAR(10), RELEASE_BANCO INTEGER, "
                           "DTA_VIRADA_VERSAO TIMESTAMP);\nINSERT INTO GER_DBVERSAO VALUES ('%2', 0, NULL);\n"
                           "COMMIT;\n")
                .arg(caminho, versao));
        // The connection file sits in the folder that Argumentos passes as /DIR. It is closed when
        // this function returns, so its text is on disk before any run begins.
        QFile f(dir.filePath(QStringLiteral("conexao.dat")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1\n").arg(caminho).toUtf8());
        return caminho;
    }
    // These arguments start a real update without asking, because of /EXE=AUTO. Extra ones go at
    // the end, after the command and the folder.
    QStringList Argumentos(const QStringList &mais = {}) const {
        return QStringList{QStringLiteral("executa"), QStringLiteral("/DIR=") + dir.path(),
                           QStringLiteral("/EXE=AUTO")} +
               mais;
    }
    // Reads the version through a connection separate from the program's, so it shows what the run
    // committed. simplified() removes the blank lines and the column padding that isql puts around
    // the value.
    static QString Versao(const QString &base) {
        const QString saida = qv::teste::Isql(
            QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nSET HEADING OFF;\nSELECT VERSAO FROM GER_DBVERSAO;\n")
                .arg(base));
        return saida.simplified();
    }
};

// The end of a run, clean or with failures: the summary on standard error
// (end text, failures, log path, in that order) and one result for scripts.
TEST_F(CliExecuta, ResumoELinhaDeResultado) {
    // Both runs complete, but the second logs failures because most of the tables are absent: its
    // outcome is still "completed" and only its status turns to 1.
    const struct {
        const char *nome;
        bool demo; // the demo database (a clean run), or the version table alone (failures)
        bool json;
        int status;
    } casos[] = {
        {"demo database, result line", true, false, 0},
        {"version table alone, JSON", false, true, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The previous case's database, connection file and log must go, or the search for exactly
        // one log would find two.
        for (const QFileInfo &i : QDir(dir.path()).entryInfoList(QDir::Files)) QFile::remove(i.absoluteFilePath());
        const QString base = c.demo ? CriaDemo(dir.path()) : BaseSoVersao(QStringLiteral("5.04"));
        const QString antes = Versao(base);
        const Saida s = Cli(Argumentos(c.json ? QStringList{QStringLiteral("--json")} : QStringList{}), dir.path(), {},
                            {}, ProgramaSemPausa);

        const QStringList logs = QDir(dir.path()).entryList({QStringLiteral("LogExecucao_*.txt")});
        ASSERT_EQ(logs.size(), 1) << s.erros.toStdString();
        const QString caminhoLog = QDir(dir.path()).absoluteFilePath(logs[0]);
        const QStringList log = LinhasDoLog(caminhoLog);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(s.status, c.status) << log.join(QLatin1Char('\n')).toStdString();
        // The first line of a log is not a failure, so a clean run leaves exactly one line and the
        // failures are the line count minus one: four lines mean three failures.
        EXPECT_EQ(log.size() == 1, c.status == 0);

        const qsizetype fim = s.erros.indexOf(QStringLiteral("SQL Finalizado. Veja Arquivo de LOG - ") + logs[0]);
        // The line feeds on both sides make the match a whole line. Without them "Failures logged:
        // 1" would also be found inside "Failures logged: 12".
        const qsizetype falhas = s.erros.indexOf(
            QLatin1Char('\n') + NoIdiomaDoPrograma("ExecutaScript", "Failures logged: %1").arg(log.size() - 1) +
            QLatin1Char('\n'));
        const qsizetype caminho =
            s.erros.indexOf(QLatin1Char('\n') + NoIdiomaDoPrograma("ExecutaScript", "Log file: %1").arg(caminhoLog) +
                            QLatin1Char('\n'));
        EXPECT_GE(fim, 0) << s.erros.toStdString();
        // A missing text has position -1, so these comparisons check presence and order together:
        // once `fim` is 0 or more, the other two must exist and come later.
        EXPECT_GT(falhas, fim) << s.erros.toStdString();
        EXPECT_GT(caminho, falhas) << s.erros.toStdString();

        ASSERT_TRUE(s.saida.endsWith(QLatin1Char('\n')));
        // One line feed, at the end, means that standard output holds the result and nothing else,
        // so a script can read it without filtering.
        ASSERT_EQ(s.saida.count(QLatin1Char('\n')), 1) << s.saida.toStdString();
        const QMap<QString, QString> r = c.json ? LeJson(s.saida) : LeLinhaResultado(s.saida.trimmed());
        EXPECT_EQ(r.value(QStringLiteral("outcome")), QStringLiteral("completed")) << s.saida.toStdString();
        EXPECT_EQ(r.value(QStringLiteral("version_before")), antes);
        EXPECT_EQ(r.value(QStringLiteral("version_after")), Versao(base)) << s.saida.toStdString();
        // The version must move even in the run with failures, since failed statements are logged
        // and do not stop the update.
        EXPECT_NE(r.value(QStringLiteral("version_after")), antes);
        // A lower bound and not an exact count, so the script can grow without a change here,
        // while a run that skipped most of it would still fail.
        EXPECT_GT(r.value(QStringLiteral("executed")).toInt(), 100) << s.saida.toStdString();
        EXPECT_EQ(r.value(QStringLiteral("failures")), QString::number(log.size() - 1));
        EXPECT_EQ(r.value(QStringLiteral("unrecorded")), QStringLiteral("0"));
        EXPECT_EQ(r.value(QStringLiteral("log")), caminhoLog);
        if (c.json) {
            EXPECT_EQ(r.value(QStringLiteral("exit_status")), QString::number(c.status));
        }
    }
}

// On a terminal the progress is one line rewritten in place, never wider
// than the terminal, and finished before any other message is written.
TEST_F(CliExecuta, ProgressoNumTerminalNumaLinhaSo) {
    BaseSoVersao(QStringLiteral("5.04"));
    // The pause's note is written before the pause begins: the suite's build shows it too.
    const QByteArray programa = ProgramaSemPausa, pasta = QFile::encodeName(dir.path());
    // The paths are turned into bytes before the fork, so the child only has to hand over strings
    // that are ready.
    const QByteArray chave = "/DIR=" + pasta, saida = pasta + "/saida.txt";
    QTemporaryDir trava;
    const QByteArray lock = QFile::encodeName(trava.path());
    // The size is given to the new terminal before the program starts. The 60 columns are narrow
    // enough to make a long progress text need cutting, and the width check below depends on this
    // number.
    winsize janela{};
    janela.ws_col = 60;
    janela.ws_row = 24;
    int mestre = -1;
    // forkpty returns twice: 0 in the child, whose three standard streams are the new terminal,
    // and the child's id in this process, which keeps the other end in `mestre`.
    const pid_t filho = forkpty(&mestre, nullptr, nullptr, &janela);
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // Standard output, the result line, goes to a file; the rest stays on the terminal.
        const int fd = ::open(saida.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The child must leave through _exit, so that it does not run the test program's own exit
        // handlers or flush its copied buffers. Codes 126 and 127 differ from the 1 expected
        // below, so a failed preparation or start is not taken for a finished run.
        if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0 || ::chdir(pasta.constData()) != 0) ::_exit(126);
        ::setenv("FIREBIRD_LOCK", lock.constData(), 1);
        ::execl(programa.constData(), programa.constData(), "executa", chave.constData(), "/EXE=AUTO",
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    QByteArray tela;
    const QDateTime limite = QDateTime::currentDateTime().addSecs(180);
    // The terminal has to be read all the time, because its buffer is small and the program would
    // block on a full one. Waiting at most a second in poll lets the time limit be checked even
    // when nothing is printed.
    for (;;) {
        pollfd p{mestre, POLLIN, 0};
        const int pronto = ::poll(&p, 1, 1000);
        if (pronto > 0) {
            char bloco[4096];
            const ssize_t n = ::read(mestre, bloco, sizeof bloco);
            // On Linux, reading this end after the last process has closed the other fails with an
            // error instead of returning 0, so both are taken as the end.
            if (n <= 0) break; // the program has closed the terminal
            tela.append(bloco, n);
        }
        if (QDateTime::currentDateTime() > limite) {
            ADD_FAILURE() << "quorvane-cli did not finish within 180 s";
            ::kill(filho, SIGKILL);
            break;
        }
    }
    // Waiting is needed on every way out of the loop to collect the child. After a kill WIFEXITED
    // is false, so the check below fails too; a normal end gives 1 because this database lacks
    // most tables and failures are logged.
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    ::close(mestre);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 1) << estado;

    // The terminal turns each line feed into CR LF; what is left of CR is the program's own.
    const QString texto = QString::fromUtf8(tela).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The progress line's text, its four values caught.
    const QString modelo =
        QRegularExpression::escape(NoIdiomaDoPrograma("Executa", "%1% | %2 executed | %3 failed | %4")
                                       .arg(QStringLiteral("QVUM"), QStringLiteral("QVDOIS"), QStringLiteral("QVTRES"),
                                            QStringLiteral("QVQUATRO")));
    // The translated text was filled with marker words and escaped first; only now do the markers
    // become groups. Escaping after that would turn the groups into plain text. Groups are
    // numbered by position, so the checks below need the translation to keep the four values in
    // order. The tail is the terminal's sequence for erasing the rest of the line.
    const QRegularExpression linha(QStringLiteral("^ *") +
                                   QString(modelo)
                                       .replace(QStringLiteral("QVUM"), QStringLiteral("(\\d+)"))
                                       .replace(QStringLiteral("QVDOIS"), QStringLiteral("(\\d+)"))
                                       .replace(QStringLiteral("QVTRES"), QStringLiteral("(\\d+)"))
                                       .replace(QStringLiteral("QVQUATRO"), QStringLiteral("(.*)")) +
                                   QStringLiteral("\x1b\\[K$"));
    // Starting at -1 lets a first reading of 0 percent pass the check that the percentage never
    // falls.
    int progressos = 0, ultimo = -1, maisFalhas = 0;
    bool pausa = false;
    // Every rewrite starts with a CR, so splitting there gives one piece per progress line. The
    // first piece is what came before any progress and is dropped.
    for (const QString &pedaco : texto.split(QLatin1Char('\r')).mid(1)) {
        // The last piece also carries the summary written after the progress line, so only its
        // part before the line feed is compared.
        const QString emLinha = pedaco.section(QLatin1Char('\n'), 0, 0);
        const QRegularExpressionMatch m = linha.match(emLinha);
        ASSERT_TRUE(m.hasMatch()) << "not a progress line: " << emLinha.toStdString();
        ++progressos;
        // The erase sequence is three characters that take no column, hence the 3. The 59 left is
        // the terminal's 60 columns less one that must stay free.
        EXPECT_LE(emLinha.size() - 3, 59) << "wider than the terminal: " << emLinha.toStdString();
        EXPECT_GE(m.captured(1).toInt(), ultimo);
        ultimo = m.captured(1).toInt();
        maisFalhas = std::max(maisFalhas, m.captured(3).toInt());
        pausa = pausa || m.captured(4) == NoIdiomaDoPrograma("Executa", "pausing %1 s (ESPERA;)").arg(10);
    }
    EXPECT_GT(progressos, 100);
    EXPECT_EQ(ultimo, 100);
    EXPECT_GT(maisFalhas, 0) << "the failures so far are shown as they grow";
    EXPECT_TRUE(pausa) << "the pause is shown";
    // The last progress line is ended before the summary starts.
    EXPECT_TRUE(texto.contains(QStringLiteral("\x1b[K\nSQL Finalizado. Veja Arquivo de LOG - ")))
        << texto.right(600).toStdString();
    // The result line went to the file and not to the terminal, so it must be at the very start of
    // the file, with no progress text before it.
    QFile resultado(QString::fromUtf8(saida));
    ASSERT_TRUE(resultado.open(QIODevice::ReadOnly));
    EXPECT_TRUE(resultado.readAll().startsWith("outcome=completed "));
}

// An error that ends the run after its log was created: during the script's
// pause the program may no longer make any file larger than the database is,
// so the first statement after it that needs a new page finds no room.
TEST_F(CliExecuta, RunAbortadaDizOndeEstaOLog) {
    const QString base = CriaDemo(dir.path());
    // Set once the limit is in force. The callback receives all the text so far and would find the
    // pause's message on every later call, so without this flag it would set the limit again from
    // a larger database.
    bool limitada = false;
    // Runs the program that keeps the script's pause: those ten seconds are the time in which the
    // limit can be set from outside before the next statement runs.
    const Saida s = Cli(Argumentos(), dir.path(), {}, [&](const QString &erros, qint64 pid) {
        if (limitada || !erros.contains(NoIdiomaDoPrograma("Executa", "pausing %1 s (ESPERA;)").arg(10))) return;
        // The soft limit is the database's size at that moment, so pages already in the file can
        // be rewritten but the file cannot grow. Linux also sends SIGXFSZ on such a write, and its
        // default action ends the process; Cli would then report -1 instead of the 2 expected
        // below.
        const rlimit limite{static_cast<rlim_t>(QFileInfo(base).size()), RLIM_INFINITY};
        limitada = prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &limite, nullptr) == 0;
    });
    ASSERT_TRUE(limitada) << s.erros.toStdString();
    // Only the beginning of the message can be compared, since the values in it are known only
    // when the run fails.
    const QString semEspaco = InicioNoIdiomaDoPrograma(
        "ExecutaScript", "The database ran out of room %1: %2. The run stops here and the "
                         "database is left part-way through the update: make room for it "
                         "(space on its disk, or a larger tablespace, file group or log), then "
                         "finish it with the same update and --retoma (/RETOMA in the window).%3");
    EXPECT_TRUE(s.erros.contains(ErroDoCli(semEspaco))) << s.erros.toStdString();
    const QStringList logs = QDir(dir.path()).entryList({QStringLiteral("LogExecucao_*.txt")});
    ASSERT_EQ(logs.size(), 1);
    const QString caminhoLog = QDir(dir.path()).absoluteFilePath(logs[0]);
    EXPECT_EQ(s.status, 2) << s.erros.toStdString();
    EXPECT_TRUE(s.erros.contains(ErroDoCli(QString()))) << s.erros.toStdString();
    EXPECT_TRUE(s.erros.contains(
        QLatin1Char('\n') + NoIdiomaDoPrograma("ExecutaScript", "Log file: %1").arg(caminhoLog) + QLatin1Char('\n')))
        << s.erros.toStdString();
    const QMap<QString, QString> r = LeLinhaResultado(s.saida.trimmed());
    EXPECT_EQ(r.value(QStringLiteral("outcome")), QStringLiteral("error")) << s.saida.toStdString();
    EXPECT_EQ(r.value(QStringLiteral("log")), caminhoLog);
    // The log says why the run stopped, and that line is no failure.
    const QStringList log = LinhasDoLog(caminhoLog);
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log.last().startsWith(NoIdiomaDoPrograma("ExecutaScript", "Run stopped: %1").arg(semEspaco)))
        << log.last().toStdString();
    // Two lines are not failures here, the log's first and the one saying why the run stopped, so
    // a log of just those two must report 0.
    EXPECT_EQ(r.value(QStringLiteral("failures")), QString::number(log.size() - 2));
}

// Output nobody reads any more (`| head` that has ended, a closed tee) must
// not end the run part-way through the update: the output is lost, the run
// finishes and its log and result are what they would have been.
TEST_F(CliExecuta, SaidaSemLeitorNaoInterrompeARodada) {
    const QString base = CriaDemo(dir.path());
    QTemporaryDir trava;
    // Cli cannot be used because the program has to run inside a shell pipeline, so its
    // environment and working directory are set up again here.
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), trava.path());
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(dir.path());
    // `true` reads nothing and ends at once: every write of the program
    // goes to a pipe without a reader.
    p.start(QStringLiteral("/bin/bash"),
            QStringList{QStringLiteral("-c"), QStringLiteral("\"$@\" 2>&1 | true; exit ${PIPESTATUS[0]}"),
                        QStringLiteral("bash"), QString::fromUtf8(ProgramaSemPausa)} +
                Argumentos());
    ASSERT_TRUE(p.waitForFinished(180000));
    // The shell passes on the program's own status through PIPESTATUS, as the pipeline's status
    // would be that of `true`. Zero therefore means that the program itself finished its run after
    // losing its reader.
    EXPECT_EQ(p.exitCode(), 0) << "128 + 13 is SIGPIPE";
    EXPECT_EQ(Versao(base), QStringLiteral("5.05"));
    const QStringList logs = QDir(dir.path()).entryList({QStringLiteral("LogExecucao_*.txt")});
    ASSERT_EQ(logs.size(), 1);
    // A single line is a log without failures, so losing the output was not recorded as one.
    EXPECT_EQ(LinhasDoLog(dir.filePath(logs[0])).size(), 1);
}

TEST_F(CliExecuta, RecusadaOuSemConexaoSaiComDois) {
    // Version 5.03 is not the one the script expects, while the runs above start from 5.04 and go
    // through. That alone must bring the refusal.
    const QString base = BaseSoVersao(QStringLiteral("5.03"));
    const Saida recusada = Cli(Argumentos(), dir.path());
    EXPECT_EQ(recusada.status, 2);
    EXPECT_TRUE(recusada.erros.contains(QStringLiteral("Versão do Banco de Dados Incorreta!")))
        << recusada.erros.toStdString();
    const QMap<QString, QString> r = LeLinhaResultado(recusada.saida.trimmed());
    EXPECT_EQ(r.value(QStringLiteral("outcome")), QStringLiteral("refused")) << recusada.saida.toStdString();
    EXPECT_EQ(r.value(QStringLiteral("version_before")), QStringLiteral("5.03"));
    EXPECT_EQ(LinhasDoLog(r.value(QStringLiteral("log"))).size(), 1) << "the header check stops before any statement";

    QFile f(dir.filePath(QStringLiteral("conexao.dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(
        QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1\n").arg(dir.filePath(QStringLiteral("NAO.FDB"))).toUtf8());
    // The file object lives until the end of the test, so it has to be closed here for the new
    // text to be on disk when the program reads it.
    f.close();
    const Saida semConexao = Cli(Argumentos(), dir.path());
    EXPECT_EQ(semConexao.status, 2);
    EXPECT_TRUE(semConexao.erros.contains(QStringLiteral("Erro tentando conectar com o Banco de Dados")))
        << semConexao.erros.toStdString();
    EXPECT_TRUE(semConexao.erros.contains(NoIdiomaDoPrograma("Executa", "No log was written.")))
        << semConexao.erros.toStdString();
    const QMap<QString, QString> sem = LeLinhaResultado(semConexao.saida.trimmed());
    EXPECT_EQ(sem.value(QStringLiteral("outcome")), QStringLiteral("not-connected")) << semConexao.saida.toStdString();
    // Looking up a missing key also gives an empty text, so the key's presence is checked first:
    // without a log the result still names the field and leaves it empty.
    EXPECT_TRUE(sem.contains(QStringLiteral("log")));
    EXPECT_TRUE(sem.value(QStringLiteral("log")).isEmpty());
}

// --retoma, or the window's /RETOMA, is what lets a database left at the
// brought version plus "X" by an interrupted run through the gate; without
// it the gate refuses.
TEST_F(CliExecuta, RetomaAceitaOBancoDeUmaExecucaoInterrompida) {
    const QString brought = CabecalhoDoScript(QStringLiteral("VERSAO_ATUALIZACAO"));
    // The second form is written in lower case on purpose, so this also covers that the switch is
    // accepted whatever its case.
    for (const QString &chave : {QStringLiteral("--retoma"), QStringLiteral("/retoma")}) {
        SCOPED_TRACE(chave.toStdString());
        // The second round needs the folder empty, as it creates a database with the same file
        // name as the first.
        for (const QFileInfo &i : QDir(dir.path()).entryInfoList(QDir::Files)) QFile::remove(i.absoluteFilePath());
        const QString base = BaseSoVersao(brought + QLatin1Char('X'));
        // The refused run comes first and uses the same database as the next one, so the accepted
        // run also starts from whatever the refusal left there.
        const Saida sem = Cli(Argumentos(), dir.path());
        EXPECT_EQ(sem.status, 2) << sem.erros.toStdString();
        EXPECT_EQ(LeLinhaResultado(sem.saida.trimmed()).value(QStringLiteral("outcome")), QStringLiteral("refused"))
            << sem.saida.toStdString();
        const Saida com = Cli(Argumentos({chave}), dir.path(), {}, {}, ProgramaSemPausa);
        // The outcome is checked and not the exit status, because statements on the absent tables
        // fail and are logged even though the run completes.
        EXPECT_EQ(LeLinhaResultado(com.saida.trimmed()).value(QStringLiteral("outcome")), QStringLiteral("completed"))
            << com.saida.toStdString() << com.erros.toStdString();
        // The version must end without the "X", so a resumed run leaves the same mark as one that
        // was never interrupted.
        EXPECT_EQ(Versao(base), brought);
    }
}

} // namespace
