// quorvane-cli lote: the update of many databases in one command, one
// settings folder each. Every database is updated by this same program's
// executa, started as a process of its own: the same run path, an embedded
// file held only by the process that updates it, and a signal that reaches
// each run as it reaches executa. At most N run at a time.
#include "Comandos.h"
#include "Registro.h"
#include "common/EstadoExecucao.h"
#include "common/Motor.h"
#include "common/Texto.h"
#include "config/ArquivoTexto.h"
#include "config/Configuracoes.h"
#include "config/Inicio.h"
#include "platform/EnderecoFirebird.h"
#include "platform/Sinais.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTimer>
#include <csignal>
#include <memory>
#include <sys/types.h>
#include <unistd.h>

namespace qv::cli {

namespace {

// Gives the free functions and the class below a tr() with the context "Lote", without any of them
// being a QObject.
struct Textos {
    Q_DECLARE_TR_FUNCTIONS(Lote)
};

// Measured on Firebird 3 (bench/RESULTS.md): more runs at a time than this
// gain little on one server or one disk, and each embedded run holds its
// engine's memory.
constexpr int ParaleloPadrao = 4;
// The upper bound checked on --paralelo. The usage text spells out both 32 and the default 4 as
// plain words, so a change to either constant has to be made there too.
constexpr int ParaleloMaximo = 32;

// One translatable string, so a changed word here also changes the key its translations are looked
// up by.
QString UsoLote() {
    return Textos::tr(
        "Usage: quorvane-cli lote [--paralelo N] [--retoma] [--sim] [--json] [--pasta-log DIR] [--ini FILE]\n"
        "                         DIR... | --lista FILE\n"
        "Updates the database of each settings folder DIR (the folder that holds its conexao.dat), each\n"
        "through \"quorvane-cli executa /DIR=DIR /EXE=AUTO\", at most N at a time.\n"
        "  --paralelo N     runs at a time, 1 to 32 (default 4)\n"
        "  --retoma         finish the databases an earlier run left part-way (executa --retoma); without\n"
        "                   it they are refused as executa refuses them\n"
        "  --sim            answer Yes to the runs' confirmation questions (executa --sim)\n"
        "  --json           one JSON line per database (executa's record and \"folder\") instead of the table\n"
        "  --pasta-log DIR  every run's log in DIR (default: the current directory, as executa)\n"
        "  --ini FILE       the program's settings file for every run (also QUORVANE_INI)\n"
        "  --lista FILE     the folders, one per line (blank lines and lines starting with # are skipped)\n"
        "A database already up to date is left alone (outcome current). Two folders that name the same\n"
        "database are refused before any run. A signal (SIGINT, SIGTERM, SIGHUP) starts no further run and\n"
        "interrupts the runs under way as executa is interrupted; \"lote --retoma\" over the same folders\n"
        "finishes them.\n"
        "Exit status: 0 every database is current or completed without failures, 1 some logged failures,\n"
        "2 some did not run or stopped.\n");
}

// One folder's entry in the batch. It moves from waiting (neither flag set) to running (iniciado)
// to ended (both flags), and never back. Its address must stay fixed once its run starts, because
// the process's signal handlers hold a reference to it.
struct Banco {
    QString pasta; // as given
    // The form handed to the run in /DIR= and written as "folder" in the JSON; the table and the
    // live lines show pasta instead.
    QString absoluta;
    // Filled by Termina when the run ends, or by Lote for a folder whose run never started.
    RegistroResultado registro;
    // Null until Inicia creates it, which is why the signal loop tests it before asking for a
    // process id.
    std::unique_ptr<QProcess> processo;
    QString progresso; // the run's last progress line
    // Kept whole for the length of the run: progress is searched in it, and its tail becomes the
    // message when the run leaves no record.
    QByteArray erros;  // the run's standard error
    bool iniciado = false, terminado = false;
};

// The database a folder's conexao.dat names, one text for one database: a
// file by its canonical path, a server's by host (in lower case) and path.
QString IdentidadeDoBanco(const QString &pasta) {
    const QString arquivo = QDir(pasta).filePath(NomeArquivoConexao);
    // An empty result means that no identity is known. The caller then leaves the folder out of
    // the duplicate check but still runs it.
    if (!ArquivoExiste(arquivo)) return {};
    EstadoExecucao e;
    try {
        // The settings are applied to a throwaway state, so reading one folder has no effect on
        // the next.
        AplicaConexaoDat(e, LeLinhasArquivo(arquivo));
    } catch (const std::exception &) {
        return {}; // the run says what is wrong with it
    }
    if (Apara(e.BaseDados).isEmpty()) return {};
    if (e.BancoDados == MotorInterbase && FirebirdEmbutido(e.BaseDados)) {
        // The canonical path resolves symbolic links, so two routes to one file compare equal. Qt
        // returns an empty canonical path for a file that does not exist, hence the absolute path
        // in that case.
        const QFileInfo info(e.BaseDados);
        return QStringLiteral("file:") + (info.exists() ? info.canonicalFilePath() : info.absoluteFilePath());
    }
    if (e.BancoDados == MotorInterbase) {
        // Only the part before the first colon is lowered, since host names ignore case while
        // paths on the server may not: SRV1:/dados/A.fdb becomes server:srv1:/dados/A.fdb.
        const qsizetype p = e.BaseDados.indexOf(QLatin1Char(':'));
        return QStringLiteral("server:") + e.BaseDados.left(p).toLower() + e.BaseDados.mid(p);
    }
    // For the other engines the engine number and the database text are compared exactly as
    // written, so a difference in case alone counts as another database.
    return QStringLiteral("%1:%2").arg(e.BancoDados).arg(e.BaseDados);
}

QStringList LeLista(const QString &arquivo) {
    QStringList pastas;
    for (const QString &linha : LeLinhasArquivo(arquivo)) {
        const QString p = Apara(linha);
        // Both tests look at the text after Apara, while the folder is stored in that same form. A
        // list with nothing but blank and # lines gives an empty result, which Lote refuses as no
        // folder given.
        if (!p.isEmpty() && !p.startsWith(QLatin1Char('#'))) pastas << p;
    }
    return pastas;
}

// An empty version is shown as a dash, so a run that knew only the final version 12 reads "- ->
// 12".
QString Versoes(const RegistroResultado &r) {
    const auto v = [](const QString &t) { return t.isEmpty() ? QStringLiteral("-") : t; };
    return v(r.versaoAntes) + QStringLiteral(" -> ") + v(r.versaoDepois);
}

// How a run ended, for the live lines: outcome and reason as the record
// has them, the versions and the failures.
QString Desfecho(const RegistroResultado &r) {
    return Textos::tr("%1 (%2) %3, %4 failures").arg(r.desfecho, r.motivo, Versoes(r), QString::number(r.falhas));
}

// The test behind exit status 0: nothing to do, or done with no failure logged. A completed run
// with 1 failure does not pass.
bool Bom(const RegistroResultado &r) {
    return r.desfecho == QLatin1String("current") || (r.desfecho == QLatin1String("completed") && r.falhas == 0);
}

// The batch under way: starts the runs, follows them, and stops starting
// once a signal came.
class Batelada {
public:
    // The entries are held by reference and written in place, so the caller's vector must outlive
    // this object and keep its size. Whether standard error is a terminal is asked once here, and
    // it picks between the redrawn block and plain lines for the whole batch.
    Batelada(std::vector<Banco> &bancos, QStringList opcoes, int paralelo)
        : bancos_(bancos), opcoes_(std::move(opcoes)), paralelo_(paralelo), terminal_(isatty(STDERR_FILENO) == 1) {}

    // Blocks until nothing is running and nothing more will start. All the work happens on this
    // thread, between the timer's ticks and the processes' signals, so the entries need no lock.
    void Roda() {
        const SinaisDaExecucao sinais;
        QEventLoop laco;
        QTimer relogio;
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            Vigia();
            if (Terminou()) laco.quit();
        });
        // A signal is noticed, and a freed place filled, at the next tick, so within about 100 ms
        // while the loop is turning.
        relogio.start(100);
        Vigia();
        // The first Vigia may already have settled everything, for instance when no process could
        // be started. Entering the loop only when work remains avoids a needless wait for a tick.
        if (!Terminou()) laco.exec();
        // Draws the last state once more, since a run may have ended after the Mostra inside the
        // latest Vigia.
        Mostra();
    }

private:
    // One step of the batch: pass on a signal, fill the free places, redraw. The signal comes
    // first so that a run is not started in the same step that stops the batch.
    void Vigia() {
        if (const int sinal = SinalRecebido(); sinal != 0) {
            parado_ = true;
            Erros() << Textos::tr("lote: %1: no further run starts; the runs under way are interrupted\n")
                           .arg(NomeSinal(sinal));
            Erros().flush();
            // Each run sits in a process group of its own, so the terminal does not deliver the
            // signal to it and it has to be sent here. Ended runs are skipped because their
            // process ids may already belong to something else.
            for (Banco &b : bancos_)
                if (b.processo && !b.terminado) kill(pid_t(b.processo->processId()), sinal);
            InstalaSinais(); // forgets this one: a second signal goes on to the runs too
        }
        // Counted afresh at each step instead of being kept as a running total, so a run that
        // ended or failed to start frees its place without any bookkeeping in Termina.
        int emCurso = 0;
        for (const Banco &b : bancos_) emCurso += b.iniciado && !b.terminado;
        for (Banco &b : bancos_) {
            // With 6 folders and a limit of 4, the first step starts 4. When one ends, the next
            // step counts 3 and starts the fifth, in the order the folders were given.
            if (parado_ || emCurso >= paralelo_) break;
            if (b.iniciado) continue;
            Inicia(b);
            ++emCurso;
        }
        Mostra();
    }

    // A waiting folder holds the batch open only while no signal has come. After one, the batch
    // ends as soon as the runs already under way have ended.
    bool Terminou() const {
        for (const Banco &b : bancos_)
            if ((b.iniciado && !b.terminado) || (!b.iniciado && !parado_)) return false;
        return true;
    }

    void Inicia(Banco &b) {
        // Set before the start is attempted, so a folder whose process cannot start is not tried
        // again at the next step.
        b.iniciado = true;
        b.processo = std::make_unique<QProcess>();
        QProcess &p = *b.processo;
        // A process group of its own: a Ctrl-C on the terminal reaches this
        // program alone, which passes it on once to every run.
        p.setChildProcessModifier([] { setpgid(0, 0); });
        // The text arrives in arbitrary pieces, so the last element after the split is an
        // unfinished line or empty. The search therefore begins at the one before it:
        // "10%\n20%\n30" yields "20%", and the 30 waits for its line break.
        QObject::connect(&p, &QProcess::readyReadStandardError, [&b] {
            b.erros += b.processo->readAllStandardError();
            const QList<QByteArray> linhas = b.erros.split('\n');
            for (qsizetype i = linhas.size() - 2; i >= 0; --i)
                if (linhas[i].endsWith('%')) {
                    b.progresso = QString::fromUtf8(linhas[i]);
                    break;
                }
        });
        QObject::connect(&p, &QProcess::finished, [this, &b] { Termina(b); });
        // The --json flag makes the run write the record that Termina reads back from standard
        // output.
        QStringList argumentos{QStringLiteral("executa"), QStringLiteral("/DIR=") + b.absoluta,
                               QStringLiteral("/EXE=AUTO"), QStringLiteral("--json")};
        const SinaisLiberadosParaFilhos liberados;
        // Starts this same executable, with the options common to the whole batch after the ones
        // that belong to this folder.
        p.start(QCoreApplication::applicationFilePath(), argumentos + opcoes_);
        // QProcess does not emit finished for a process that failed to start, so Termina is called
        // here directly. Without that the entry would stay running and the loop would not end. The
        // wait holds up the other runs' handling for at most 10 seconds.
        if (!p.waitForStarted(10000)) {
            Termina(b); // no record: said as a run that ended without one
            return;
        }
        b.progresso = Textos::tr("running");
        if (!terminal_) {
            Erros() << Textos::tr("%1: started\n").arg(b.pasta);
            Erros().flush();
        }
    }

    void Termina(Banco &b) {
        // Termina can be reached both from Inicia and from the finished signal; only the first
        // call counts.
        if (b.terminado) return;
        b.terminado = true;
        QProcess &p = *b.processo;
        // Collects what was written after the last readyRead handler ran, so the error message
        // below has the end of the text.
        b.erros += p.readAllStandardError();
        // The record is the last line of standard output, so anything printed before it is
        // ignored. Splitting an empty output still gives one empty element, so last() is valid and
        // the parse simply fails.
        const QList<QByteArray> saida = p.readAllStandardOutput().trimmed().split('\n');
        RegistroResultado r;
        if (!LeRegistroJson(saida.last(), r)) {
            r.desfecho = QStringLiteral("error");
            r.motivo = QStringLiteral("error");
            // A failed start is tested first, because such a process has no exit status of its own
            // to report.
            const QString como = p.error() == QProcess::FailedToStart
                                     ? Textos::tr("it could not be started: %1").arg(p.errorString())
                                 : p.exitStatus() == QProcess::CrashExit ? Textos::tr("it crashed")
                                                                         : Textos::tr("status %1").arg(p.exitCode());
            // Only the last 400 bytes of standard error are quoted, where the cause of the ending
            // is likeliest to stand.
            r.mensagem = Textos::tr("The run of %1 ended without its result (%2): %3")
                             .arg(b.absoluta, como, QString::fromUtf8(b.erros.trimmed().right(400)));
            r.status = 2;
        }
        b.registro = r;
        Linha(b);
    }

    // The counterpart of Mostra when standard error is a file or a pipe: one line per ended run
    // and no cursor movement.
    void Linha(const Banco &b) {
        if (terminal_) return;
        const RegistroResultado &r = b.registro;
        Erros() << b.pasta << QStringLiteral(": ") << Desfecho(r) << "\n";
        Erros().flush();
    }

    // On a terminal one line per database, drawn again in place when one
    // of them changed.
    void Mostra() {
        if (!terminal_) return;
        QString quadro;
        for (const Banco &b : bancos_) {
            const QString estado = !b.iniciado    ? Textos::tr("waiting")
                                   : !b.terminado ? b.progresso
                                                  : Desfecho(b.registro);
            // The escape sequence clears the rest of the line, so a short state such as "waiting"
            // leaves no remains of a longer one drawn before it.
            quadro += QStringLiteral("\r") + b.pasta + QStringLiteral(": ") + estado + QStringLiteral("\x1b[K\n");
        }
        if (quadro == mostrado_) return;
        // Moves the cursor up one row per database before redrawing, and not on the first frame,
        // when there is nothing of ours above. This counts on each entry taking exactly one row.
        if (!mostrado_.isEmpty()) Erros() << "\x1b[" << bancos_.size() << "A";
        Erros() << quadro;
        Erros().flush();
        mostrado_ = quadro;
    }

    std::vector<Banco> &bancos_;
    QStringList opcoes_;
    int paralelo_;
    bool terminal_;
    // Set by the first signal and not cleared afterwards, so the batch cannot resume starting
    // runs.
    bool parado_ = false;
    QString mostrado_; // what the terminal shows now
};

// Builds the aligned summary. The heading is an ordinary first row, so it takes part in the column
// widths.
QString Tabela(const std::vector<Banco> &bancos) {
    QList<QStringList> linhas{{Textos::tr("FOLDER"), Textos::tr("DATABASE"), Textos::tr("OUTCOME"),
                               Textos::tr("REASON"), Textos::tr("VERSION"), Textos::tr("FAILURES"), Textos::tr("LOG")}};
    for (const Banco &b : bancos) {
        const RegistroResultado &r = b.registro;
        linhas << QStringList{b.pasta,
                              r.banco.isEmpty() ? QStringLiteral("-") : r.banco,
                              r.desfecho,
                              r.motivo,
                              Versoes(r),
                              QString::number(r.falhas),
                              r.log.isEmpty() ? QStringLiteral("-") : r.log};
    }
    QList<qsizetype> larguras(7, 0);
    // The last column, LOG, is neither measured nor padded, because nothing follows it. FAILURES,
    // with 8 letters and counts shorter than that, gets 8 + 2 = 10 characters.
    for (const QStringList &l : linhas)
        for (int i = 0; i < 6; ++i) larguras[i] = std::max(larguras[i], l[i].size());
    QString t;
    for (const QStringList &l : linhas) {
        QString linha;
        for (int i = 0; i < 7; ++i) linha += i < 6 ? l[i].leftJustified(larguras[i] + 2) : l[i];
        t += linha.trimmed() + QLatin1Char('\n');
    }
    return t;
}

} // namespace

int Lote(const QStringList &argumentos) {
    QCommandLineParser parser;
    const QCommandLineOption paralelo(QStringLiteral("paralelo"), QString(), QStringLiteral("N"));
    const QCommandLineOption retoma(QStringLiteral("retoma"));
    const QCommandLineOption sim(QStringLiteral("sim"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption pastaLog(QStringLiteral("pasta-log"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption ini(QStringLiteral("ini"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption lista(QStringLiteral("lista"), QString(), QStringLiteral("FILE"));
    parser.addOptions({paralelo, retoma, sim, json, pastaLog, ini, lista});
    // A value here means the command is already settled, and it is returned as the exit status.
    if (const auto fim = LeArgumentos(parser, UsoLote(), argumentos)) return *fim;

    int n = ParaleloPadrao;
    if (parser.isSet(paralelo)) {
        bool ok = false;
        n = parser.value(paralelo).toInt(&ok);
        // Refuses text that is not a whole number as well as 0 and 33, before any folder is looked
        // at.
        if (!ok || n < 1 || n > ParaleloMaximo)
            return RecusaArgumentos(Textos::tr("--paralelo takes a whole number from 1 to %1, not \"%2\"")
                                        .arg(ParaleloMaximo)
                                        .arg(parser.value(paralelo)),
                                    UsoLote());
    }
    QStringList pastas = parser.positionalArguments();
    if (parser.isSet(lista)) {
        if (!pastas.isEmpty()) return RecusaArgumentos(Textos::tr("give the folders or --lista, not both"), UsoLote());
        if (!QFileInfo(parser.value(lista)).isFile())
            return RecusaArgumentos(
                Textos::tr("the list %1 given with --lista is not a readable file").arg(parser.value(lista)),
                UsoLote());
        try {
            pastas = LeLista(parser.value(lista));
        } catch (const Erro &x) {
            return RecusaArgumentos(x.Mensagem(), UsoLote());
        }
    }
    if (pastas.isEmpty()) return RecusaArgumentos(Textos::tr("no settings folder given"), UsoLote());

    QStringList opcoes;
    try {
        // The settings file is chosen once here and passed explicitly to each run, so that all of
        // them use the same one.
        const QString caminhoIni = Configuracoes::CaminhoEscolhido(parser.value(ini));
        opcoes << QStringLiteral("--ini") << caminhoIni;
    } catch (const Erro &x) {
        Erros() << ComoErro(x.Mensagem()) << "\n";
        return StatusUso;
    }
    if (parser.isSet(pastaLog)) {
        if (const auto recusa = RecusaPastaLog(parser.value(pastaLog))) {
            Erros() << ComoErro(*recusa) << "\n";
            return StatusUso;
        }
        // Made absolute, so the folder means the same to a run whatever its working directory.
        opcoes << QStringLiteral("--pasta-log") << QFileInfo(parser.value(pastaLog)).absoluteFilePath();
    }
    if (parser.isSet(retoma)) opcoes << QStringLiteral("--retoma");
    if (parser.isSet(sim)) opcoes << QStringLiteral("--sim");

    // Created at its final size and not resized afterwards: the handlers set up in Inicia keep
    // references to its elements.
    std::vector<Banco> bancos(pastas.size());
    QHash<QString, QString> vistos; // database -> the first folder that names it
    // The whole list is checked before the first run starts, so a duplicate found at the last
    // folder still leaves every database untouched.
    for (qsizetype i = 0; i < pastas.size(); ++i) {
        Banco &b = bancos[i];
        b.pasta = pastas[i];
        b.absoluta = QDir(pastas[i]).absolutePath();
        const QString identidade = IdentidadeDoBanco(b.absoluta);
        if (identidade.isEmpty()) continue;
        if (vistos.contains(identidade)) {
            // section() drops the prefix before the first colon, so server:srv1:/dados/a.fdb is
            // shown as srv1:/dados/a.fdb.
            Erros() << ComoErro(
                           Textos::tr("the folders %1 and %2 name the same database (%3): two runs of one database "
                                      "cannot both go on. Give each database once; nothing was run.")
                               .arg(vistos.value(identidade), b.pasta, identidade.section(QLatin1Char(':'), 1)))
                    << "\n";
            return StatusUso;
        }
        vistos.insert(identidade, b.pasta);
    }

    Batelada(bancos, opcoes, n).Roda();

    int status = 0;
    for (Banco &b : bancos) {
        // Only a signal leaves an entry unstarted once Roda returns. It gets a full record here,
        // so the table, the JSON and the exit status treat it like the others.
        if (!b.iniciado) {
            b.registro.desfecho = QStringLiteral("not-started");
            b.registro.motivo = QStringLiteral("signal");
            b.registro.mensagem = Textos::tr("Not started: a signal stopped the batch first.");
            b.registro.status = 2;
        }
        const RegistroResultado &r = b.registro;
        // The worst result wins: one current database, one completed with 3 failures and one
        // stopped give 0, 1 and 2, and so 2.
        if (!Bom(r)) status = std::max(status, r.desfecho == QLatin1String("completed") ? 1 : 2);
    }
    const QString tabela = Tabela(bancos);
    if (parser.isSet(json)) {
        // With --json the table goes to the error stream, leaving standard output with nothing but
        // one JSON object per line.
        Erros() << tabela;
        for (Banco &b : bancos) {
            b.registro.extras = {{QStringLiteral("folder"), b.absoluta}};
            Saida() << JsonDoRegistro(b.registro) << "\n";
        }
    } else {
        Saida() << tabela;
    }
    // These outcomes, or a refusal because of an earlier interruption, are the ones a repeat with
    // --retoma can take further. The hint does not change the exit status.
    bool aMeio = false;
    for (const Banco &b : bancos)
        aMeio = aMeio || b.registro.desfecho == QLatin1String("interrupted") ||
                b.registro.desfecho == QLatin1String("not-started") ||
                b.registro.motivo == QLatin1String("interrupted-earlier");
    if (aMeio)
        Erros() << Textos::tr("Some databases were left part-way or not started: run the same lote again with --retoma "
                              "to finish them.\n");
    return status;
}

} // namespace qv::cli
