// quorvane-cli executa: one run, as the window's Execute button does it, for
// machines without a display. Boxes become text on standard error; questions
// are asked on the terminal, and answered No when there is none. The run
// ends with a summary on standard error and one result line (or a JSON
// object) on standard output for scripts.
#include "Comandos.h"
#include "Registro.h"
#include "app/core/AberturaExecucao.h"
#include "app/core/CatalogoMensagens.h"
#include "app/core/InicioExecucao.h"
#include "common/Texto.h"
#include "config/Configuracoes.h"
#include "config/Inicio.h"
#include "engine/Cabecalho.h"
#include "engine/ExecutaScript.h"
#include "engine/TravaExecucao.h"
#include "scripts/Catalogo.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using namespace qv;
using namespace qv::cli;

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(Executa)
};

QString UsoExecuta() {
    return Textos::tr("Usage: quorvane-cli executa [/DIR=directory] [/EXE=AUTO] [--retoma] [--sim] [--json]\n"
                      "                            [--ini FILE] [--pasta-log DIR]\n"
                      "       quorvane-cli executa [/DIR=directory] --libera-trava [--sim] [--ini FILE]\n"
                      "One update run of the embedded script, as the window's Execute button does it.\n"
                      "  /DIR=directory   where conexao.dat is (default: the current directory)\n"
                      "  /EXE=AUTO        automatic run: no end-of-run box (the summary is printed instead)\n"
                      "  --retoma         finish an interrupted run of this same update: a database left at the\n"
                      "                   version this script brings plus \"X\" is taken as at the expected version\n"
                      "                   (/RETOMA, the window's switch, does the same)\n"
                      "  --sim            answer Yes to the run's confirmation questions (each question and its\n"
                      "                   answer are written to standard error); without it they are asked on the\n"
                      "                   terminal, and answered No without one\n"
                      "  --json           print the result as one JSON object on one line instead of the result line\n"
                      "  --ini FILE       the program's settings file instead of quorvane.ini beside the program\n"
                      "                   (also the environment variable QUORVANE_INI)\n"
                      "  --pasta-log DIR  write the run's log in DIR instead of the current directory\n"
                      "  --libera-trava   run no update: end the connection that holds the database's run lock,\n"
                      "                   left on the server by an update that no longer runs (a lost network, a\n"
                      "                   machine that went down); asked first, --sim answers Yes\n"
                      "Messages, questions and progress go to standard error. The run ends with the end-of-run\n"
                      "text, the failures logged and the log's full path on standard error, and one result line\n"
                      "on standard output:\n"
                      "  outcome=completed version_before=5.04 version_after=5.05 executed=N failures=N unrecorded=N\n"
                      "  log=PATH reason=updated message=... database=... engine=firebird version_target=5.05\n"
                      "  exit_status=0 reason_detail=...\n"
                      "(a value holding a blank, a double quote, a backslash or \"=\", or an empty one, is written in\n"
                      "double quotes, with \\\" and \\\\ inside).\n"
                      "Exit status: 0 the log holds no failure, or the database was already up to date\n"
                      "(outcome=current), 1 failures were logged or statements went unrecorded, 2 no run (refused,\n"
                      "declined, not connected, another update running, not enough disk, or an error that ended\n"
                      "it), 3 interrupted by a signal.\n"
                      "With --libera-trava: 0 the lock is free, 2 it is still held or could not be checked.\n");
}

// Standard error as the run shows itself there. On a terminal the progress is
// one line rewritten in place; every other message first ends that line, so
// no message is written over, or into, the progress.
class Terminal {
public:
    Terminal() : terminal_(isatty(STDERR_FILENO) == 1) {}
    bool EmTerminal() const { return terminal_; }

    void Escreve(const QString &texto) {
        TerminaLinha();
        Erros() << texto << "\n";
        Erros().flush();
    }
    // Text without its line end, for an answer typed on the same line.
    void Pergunta(const QString &texto) {
        TerminaLinha();
        Erros() << texto;
        Erros().flush();
    }
    void Progresso(QString linha) {
        // Control characters would move the cursor; the last column is left
        // free, since a character there makes some terminals wrap the line.
        for (QChar &c : linha)
            if (c.unicode() < 32 || c.unicode() == 127) c = QLatin1Char(' ');
        Erros() << "\r" << linha.left(std::max(Largura() - 1, 10)) << "\x1b[K";
        Erros().flush();
        emLinha_ = true;
    }
    void TerminaLinha() {
        if (!emLinha_) return;
        Erros() << "\n";
        Erros().flush();
        emLinha_ = false;
    }

private:
    // Asked every time: the window may be resized during a run.
    static int Largura() {
        winsize w{};
        if (ioctl(STDERR_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_col > 0) return w.ws_col;
        bool ok = false;
        const int colunas = qEnvironmentVariableIntValue("COLUMNS", &ok);
        return ok && colunas > 0 ? colunas : 80;
    }

    bool terminal_;
    bool emLinha_ = false;
};

QString SemAtalho(QString rotulo) { return rotulo.remove(QLatin1Char('&')); }

class AvisoTerminal final : public PortaAviso {
public:
    AvisoTerminal(Terminal &t, bool sim) : t_(t), sim_(sim) {}
    void Mensagem(const QString &texto) override {
        ultimo_ = texto;
        t_.Escreve(texto);
    }
    void Erro(const QString &texto) override {
        ultimo_ = texto;
        ++erros_;
        t_.Escreve(ComoErro(texto));
    }
    bool Confirma(const QString &legenda, const QString &texto, const QString &sim, const QString &nao,
                  bool padraoNao) override {
        t_.Pergunta(Textos::tr("%1\n%2\n%3 / %4 (y/s = %3)? ").arg(legenda, texto, SemAtalho(sim), SemAtalho(nao)));
        const bool resposta = sim_ ? true : Responde(padraoNao);
        if (sim_ || !isatty(STDIN_FILENO)) {
            Erros() << SemAtalho(resposta ? sim : nao)
                    << (sim_       ? QStringLiteral(" (--sim)")
                        : resposta ? QString()
                                   : Textos::tr(" (no terminal to answer)"))
                    << "\n";
            Erros().flush();
        }
        if (!resposta) ultimo_ = texto;
        return resposta;
    }
    // The last text a box or a declined question showed: what the run said.
    const QString &Ultimo() const { return ultimo_; }
    int ErrosMostrados() const { return erros_; }

private:
    static bool Responde(bool padraoNao) {
        if (!isatty(STDIN_FILENO)) return false;
        QFile entrada;
        if (!entrada.open(stdin, QIODevice::ReadOnly)) return false;
        const QString resposta = QString::fromLocal8Bit(entrada.readLine()).trimmed().toLower();
        if (resposta.isEmpty()) return !padraoNao;
        return resposta.startsWith(QLatin1Char('y')) || resposta.startsWith(QLatin1Char('s'));
    }

    Terminal &t_;
    bool sim_;
    QString ultimo_;
    int erros_ = 0;
};

// Progress on a terminal: percentage, statements executed, failures so far
// and the start of the statement under way, in one line; a note while the
// script pauses. Elsewhere (a log file, a pipe) one plain line per
// percentage step and per pause, as a reader of a file wants it.
class VisaoTerminal final : public PortaVisao {
public:
    explicit VisaoTerminal(Terminal &t) : t_(t) {}
    void DefineBanco(const QString &texto) override { t_.Escreve(Textos::tr("Base: %1").arg(texto)); }
    void DefineVersao(const QString &texto) override { t_.Escreve(Textos::tr("Version: %1").arg(texto)); }
    void DefineProgressoMaximo(int) override {}
    int Progresso() const override { return progresso_; }
    void DefineProgresso(int p) override {
        progresso_ = p;
        // The start-up sequence sets 0 before any run: nothing to show yet.
        if (p == 0 && executados_ == 0) return;
        if (t_.EmTerminal()) Mostra();
        else t_.Escreve(QStringLiteral("%1%").arg(p));
    }
    void LimpaComando() override {}
    void AdicionaComando(const QString &) override {}
    void Nota(const QString &linha) override { t_.Escreve(linha); }
    void CursorEspera(bool) override {}
    void ProcessaEventos() override {}
    void ComandoEmCurso(int executados, int falhas, const QString &texto) override {
        executados_ = executados;
        falhas_ = falhas;
        texto_ = texto;
        if (t_.EmTerminal()) Mostra();
    }
    void Pausa(int milissegundos) override {
        const QString nota = Textos::tr("pausing %1 s (ESPERA;)").arg(milissegundos / 1000.0);
        if (t_.EmTerminal()) {
            texto_ = nota;
            Mostra();
        } else {
            t_.Escreve(Textos::tr("Statement %1: %2").arg(executados_).arg(nota));
        }
    }
    void SemRegistro(int total) override { semRegistro_ = total; }
    // The counts for a run that an error ended.
    int Executados() const { return executados_; }
    int SemRegistro() const { return semRegistro_; }

private:
    void Mostra() {
        t_.Progresso(Textos::tr("%1% | %2 executed | %3 failed | %4")
                         .arg(progresso_, 3)
                         .arg(executados_)
                         .arg(falhas_)
                         .arg(texto_));
    }

    Terminal &t_;
    int progresso_ = 0, executados_ = 0, falhas_ = 0, semRegistro_ = 0;
    QString texto_;
};

QString NomeDesfecho(DesfechoExecucao d) {
    switch (d) {
    case DesfechoExecucao::Concluida: return QStringLiteral("completed");
    case DesfechoExecucao::SemChaveLivro: return QStringLiteral("no-ledger-key");
    case DesfechoExecucao::SemConexao: return QStringLiteral("not-connected");
    case DesfechoExecucao::Recusada: return QStringLiteral("refused");
    case DesfechoExecucao::Interrompida: return QStringLiteral("interrupted");
    case DesfechoExecucao::Ocupada: return QStringLiteral("busy");
    case DesfechoExecucao::SemEspaco: return QStringLiteral("no-disk-space");
    case DesfechoExecucao::Atual: return QStringLiteral("current");
    case DesfechoExecucao::Declinada: return QStringLiteral("declined");
    }
    return QStringLiteral("error");
}

// The end of the run on standard error, as the end box of a manual run says
// it: the end text when the run reached it, the failures logged, the log's
// full path and the statements left without their ledger record.
QString TextoResumo(const RegistroResultado &r, const QString &textoFim) {
    if (r.log.isEmpty()) return Textos::tr("No log was written.");
    return TextoFinal(textoFim, r.falhas, r.log, r.semRegistro);
}

// Failures logged below the header of a log that an error left behind; its
// last line, which says how the run stopped, is none.
int FalhasNoLog(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    int falhas = -1; // the header
    while (!f.atEnd()) {
        const QByteArray linha = f.readLine();
        if (!linha.isEmpty() && !LinhaDeParada(QString::fromUtf8(linha))) ++falhas;
    }
    return std::max(falhas, 0);
}

QString ParaAShell(const QString &texto) {
    for (const QChar c : texto)
        if (!c.isLetterOrNumber() && !QStringLiteral("/._-=+,:@_").contains(c))
            return QLatin1Char('\'') + QString(texto).replace(QLatin1String("'"), QLatin1String("'\\''")) +
                   QLatin1Char('\'');
    return texto;
}

// Whether the database was left part-way through this update, for
// `--retoma` to finish.
bool FicouAMeio(const RegistroResultado &r) {
    if (r.desfecho == QLatin1String("interrupted") || r.motivo == QLatin1String("interrupted-earlier")) return true;
    return !r.log.isEmpty() &&
           (r.motivo == QLatin1String("connection-lost") || r.motivo == QLatin1String("no-disk-space"));
}

// executa --libera-trava: the run lock's holder, as a run that met it would
// name it, and its connection ended once the question is answered Yes. A
// holder whose process ended on this machine is ended without a question, as
// a run does it; one that still runs here is not ended at all.
int LiberaTrava(const QStringList &chaves, bool sim, const QString &caminhoIni) {
    Terminal terminal;
    AvisoTerminal aviso(terminal, sim);
    VisaoTerminal visao(terminal);
    try {
        const Configuracoes config = Configuracoes::Carrega(caminhoIni);
        EstadoExecucao estado;
        AberturaExecucao abertura(estado, config, chaves);
        const bool conectado =
            abertura.Conecta(visao, aviso, [&terminal](const QString &texto) { terminal.Escreve(texto); });
        const QString &base = estado.BaseDados;
        if (!conectado) {
            terminal.Escreve(Textos::tr("Not connected to %1: its run lock was not checked.").arg(base));
            return 2;
        }
        ConexaoBanco &conexao = *abertura.Banco().SQLConnection;
        TravaExecucao trava;
        switch (trava.Toma(conexao, conexao.ArquivoSoDesteProcesso())) {
        case TravaExecucao::Estado::Tomada:
            if (const QString encerrados = trava.AvisoEncerrados(); !encerrados.isEmpty()) terminal.Escreve(encerrados);
            terminal.Escreve(Textos::tr("The run lock of %1 is free.").arg(base));
            return 0;
        case TravaExecucao::Estado::SemTrava:
            terminal.Escreve(Textos::tr("Nothing to release: no update can hold the run lock of %1 now.").arg(base));
            return 0;
        case TravaExecucao::Estado::Ocupada: break;
        }
        const std::vector<DonoTrava> donos = trava.Donos();
        if (donos.empty()) {
            aviso.Erro(Textos::tr("The run lock of %1 is held by a connection that did not record who it is (a "
                                  "program older than this one, or a statement typed by hand). Find it in "
                                  "MON$ATTACHMENTS and, once its update no longer runs, end it there as SYSDBA "
                                  "(delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ...).")
                           .arg(base));
            return 2;
        }
        if (trava.DonoVivoAqui()) {
            aviso.Erro(Textos::tr("The run lock of %1 is held by %2, which is running on this machine: it is "
                                  "no connection left behind. Wait for that update to end, or stop it (Ctrl-C, "
                                  "or SIGTERM to that process), and its lock goes with it. Nothing was done.")
                           .arg(base, DescreveDonos(donos)));
            return 2;
        }
        if (!aviso.Confirma(LegendaConfirmacao(),
                            Textos::tr("The run lock of %1 is held by %2.\nEnd that connection? Do it only when "
                                       "that update no longer runs (its machine went down, or its network was "
                                       "lost): an update still running would then have a second one run beside "
                                       "it.")
                                .arg(base, DescreveDonos(donos)),
                            RotuloSim(), RotuloNao(), true)) {
            terminal.Escreve(Textos::tr("Nothing was done: the run lock of %1 is still held.").arg(base));
            return 2;
        }
        if (trava.Libera(conexao, donos) != TravaExecucao::Estado::Ocupada) {
            terminal.Escreve(
                Textos::tr("The connection that held the run lock of %1 was ended: the lock is free.").arg(base));
            return 0;
        }
        aviso.Erro(Textos::tr("The run lock of %1 is still held after its connection was ended: %2. Try again "
                              "in a moment.")
                       .arg(base, DescreveDonos(trava.Donos())));
    } catch (const std::exception &x) {
        terminal.Escreve(ComoErro(MensagemDe(x)));
    }
    return 2;
}

} // namespace

QString qv::cli::ComandoQueTermina(const QString &diretorio, const QStringList &opcoes) {
    QStringList partes{QCoreApplication::applicationFilePath(), QStringLiteral("executa"),
                       QStringLiteral("/DIR=") +
                           QDir(diretorio.isEmpty() ? QStringLiteral(".") : diretorio).absolutePath(),
                       QStringLiteral("--retoma")};
    partes += opcoes;
    for (QString &p : partes) p = ParaAShell(p);
    return partes.join(QLatin1Char(' '));
}

std::optional<QString> qv::cli::RecusaPastaLog(const QString &pasta) {
    const QFileInfo info(pasta);
    if (!info.exists())
        return Textos::tr("The log folder %1 given with --pasta-log does not exist: create it, or name another")
            .arg(info.absoluteFilePath());
    if (!info.isDir())
        return Textos::tr("%1, given with --pasta-log, is not a folder: name the folder the log is to go in")
            .arg(info.absoluteFilePath());
    if (access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return Textos::tr("The log folder %1 given with --pasta-log cannot be written by this user: give it "
                          "write permission, or name another")
            .arg(info.absoluteFilePath());
    return std::nullopt;
}

int qv::cli::Executa(const QStringList &argumentos) {
    QCommandLineParser parser;
    const QCommandLineOption retoma(QStringLiteral("retoma"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption sim(QStringLiteral("sim"));
    const QCommandLineOption ini(QStringLiteral("ini"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption pastaLog(QStringLiteral("pasta-log"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption liberaTrava(QStringLiteral("libera-trava"));
    parser.addOptions({retoma, json, sim, ini, pastaLog, liberaTrava});
    if (const auto fim = LeArgumentos(parser, UsoExecuta(), argumentos)) return *fim;
    if (parser.isSet(liberaTrava) && (parser.isSet(retoma) || parser.isSet(json) || parser.isSet(pastaLog)))
        return RecusaArgumentos(
            Textos::tr("--libera-trava runs no update: it takes neither --retoma, --json nor --pasta-log"),
            UsoExecuta());
    // The Windows-style switches go to the start-up sequence, which reads
    // them by its own rules; anything else is a mistake worth stopping for.
    const QStringList chaves = parser.positionalArguments();
    for (const QString &a : chaves) {
        if (!ChaveDeDiretorio(a) && !ChaveDeModo(a) && MaiusculasAscii(a) != QLatin1String("/RETOMA"))
            return RecusaArgumentos(Textos::tr("\"%1\" is none of /DIR=directory, /EXE=AUTO and /RETOMA").arg(a),
                                    UsoExecuta());
    }
    // Where settings and log are to be is checked before anything is read:
    // a wrong name is said at once, with no record of a run that never was.
    QString caminhoIni;
    try {
        caminhoIni = Configuracoes::CaminhoEscolhido(parser.value(ini));
    } catch (const qv::Erro &x) {
        Erros() << ComoErro(x.Mensagem()) << "\n";
        return StatusUso;
    }
    if (parser.isSet(liberaTrava)) return LiberaTrava(chaves, parser.isSet(sim), caminhoIni);
    if (parser.isSet(pastaLog))
        if (const auto recusa = RecusaPastaLog(parser.value(pastaLog))) {
            Erros() << ComoErro(*recusa) << "\n";
            return StatusUso;
        }
    // What the way on repeats of this command line.
    QStringList opcoesRepetidas;
    if (parser.isSet(ini)) opcoesRepetidas << QStringLiteral("--ini") << QFileInfo(caminhoIni).absoluteFilePath();
    if (parser.isSet(pastaLog))
        opcoesRepetidas << QStringLiteral("--pasta-log") << QFileInfo(parser.value(pastaLog)).absoluteFilePath();

    Terminal terminal;
    AvisoTerminal aviso(terminal, parser.isSet(sim));
    VisaoTerminal visao(terminal);
    PortaSistema &sistema = SistemaDoPrograma();
    EstadoExecucao estado;
    RegistroResultado r;
    r.versaoAlvo = VersaoAtualizacaoDoScript(MontaStringComandos());
    QStringList avisos;
    QString textoFim;
    const QString diretorio = LeLinhaComando(chaves).DiretorioConfiguracao;
    enum class Fase { Configuracoes, Conexao, Execucao } fase = Fase::Configuracoes;
    try {
        const Configuracoes config = Configuracoes::Carrega(caminhoIni);
        fase = Fase::Conexao;
        AberturaExecucao abertura(estado, config, chaves);
        if (parser.isSet(pastaLog)) estado.PastaLog = QFileInfo(parser.value(pastaLog)).absoluteFilePath();
        if (const std::optional<QString> falta = abertura.FaltaConexaoDat()) {
            // Nothing to connect to: said once, without the connection error
            // an attempt on empty settings would add to it.
            r.desfecho = QStringLiteral("not-connected");
            r.motivo = QStringLiteral("settings-missing");
            r.mensagem = *falta;
            terminal.Escreve(ComoErro(r.mensagem));
        } else {
            const bool conectado = abertura.Conecta(visao, aviso, [&](const QString &texto) {
                avisos << texto;
                terminal.Escreve(texto);
            });
            ComponentesBanco &banco = abertura.Banco();
            r.banco = estado.BaseDados;
            r.motor = CodigoMotor(estado.BancoDados);
            r.versaoAntes = estado.sVersaoBanco;
            fase = Fase::Execucao;
            if (!conectado && aviso.ErrosMostrados() > 0) {
                // The start-up's connection failed and said why; the run's
                // own attempt would fail and say it again.
                r.desfecho = NomeDesfecho(DesfechoExecucao::SemConexao);
                r.motivo = MotivoDaConexao(aviso.Ultimo());
                r.mensagem = aviso.Ultimo();
            } else {
                if (parser.isSet(retoma)) estado.bRetomaExecucao = true;
                AmbienteExecucao ambiente{estado, banco, config, aviso, visao, sistema};
                const ResultadoExecucao feito = IniciaExecucao(ambiente);
                terminal.TerminaLinha();
                r.desfecho = NomeDesfecho(feito.Desfecho);
                r.status = StatusDeSaida(feito);
                r.motivo = feito.Motivo.isEmpty() ? MotivoDaConexao(aviso.Ultimo()) : feito.Motivo;
                r.mensagem = aviso.Ultimo();
                if (!feito.VersaoAntes.isEmpty()) r.versaoAntes = feito.VersaoAntes;
                r.versaoDepois = feito.VersaoDepois;
                r.executados = feito.Executados;
                r.falhas = feito.FalhasRegistradas;
                r.semRegistro = feito.SemRegistro;
                r.log = feito.CaminhoLog.isEmpty() ? QString() : QFileInfo(feito.CaminhoLog).absoluteFilePath();
                // Its error box said it on standard error: a detail of the
                // completed run, beside the start-up's warnings.
                if (!feito.ErroDoEditor.isEmpty()) avisos << QStringLiteral("log-not-opened");
                // Outside an automatic run the runner has shown all of it as its end box.
                if (feito.Desfecho == DesfechoExecucao::Concluida && estado.bExecucaoAutomatica)
                    textoFim = estado.sPvMsgFinalizado;
            }
        }
    } catch (const std::exception &x) {
        const QString mensagem = MensagemDe(x);
        terminal.Escreve(ComoErro(mensagem));
        r.desfecho = QStringLiteral("error");
        r.status = 2;
        r.mensagem = mensagem;
        r.motivo = fase == Fase::Configuracoes ? QStringLiteral("program-settings-unreadable")
                   : fase == Fase::Conexao     ? QStringLiteral("settings-unreadable")
                                               : MotivoDoErro(x);
        r.executados = visao.Executados();
        r.semRegistro = visao.SemRegistro();
        // The log the run created holds what was written before the error.
        if (!estado.CaminhoLogCriado.isEmpty()) {
            r.log = estado.CaminhoLogCriado;
            r.falhas = FalhasNoLog(r.log);
        }
    }
    r.detalheMotivo = avisos.join(QLatin1Char('\n'));
    const bool reporta = r.desfecho != QLatin1String("completed") || estado.bExecucaoAutomatica;
    if (reporta && r.desfecho != QLatin1String("current")) {
        const QString resumo = TextoResumo(r, textoFim);
        terminal.Escreve(resumo);
        if (r.desfecho == QLatin1String("completed")) r.mensagem = resumo;
    }
    if (FicouAMeio(r)) {
        QStringList opcoes = opcoesRepetidas;
        if (estado.bExecucaoAutomatica) opcoes.prepend(QStringLiteral("/EXE=AUTO"));
        terminal.Escreve(Textos::tr("To finish this update: %1").arg(ComandoQueTermina(diretorio, opcoes)));
    }
    Saida() << (parser.isSet(json) ? JsonDoRegistro(r) : LinhaDoRegistro(r)) << "\n";
    return r.status;
}
