// quorvane-cli executa: one run, as the window's Execute button does it, for
// machines without a display. Boxes become text on standard error; questions
// are asked on the terminal, and answered No when there is none. The run
// ends with a summary on standard error and one result line (or a JSON
// object) on standard output for scripts.
#include "Comandos.h"
#include "app/core/CatalogoMensagens.h"
#include "app/core/InicioExecucao.h"
#include "common/Texto.h"
#include "config/Configuracoes.h"
#include "config/Inicio.h"
#include "engine/ExecutaScript.h"
#include "engine/LogExecucao.h"
#include "platform/ConexaoQt.h"
#include "scripts/Catalogo.h"
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using namespace qv;
using namespace qv::cli;

const QString UsoExecuta = QStringLiteral(
    "Usage: quorvane-cli executa [/DIR=directory] [/EXE=AUTO] [--retoma] [--json]\n"
    "One update run of the embedded script, as the window's Execute button does it.\n"
    "  /DIR=directory  where conexao.dat is (default: the current directory)\n"
    "  /EXE=AUTO       automatic run: no end-of-run box (the summary is printed instead)\n"
    "  --retoma        finish an interrupted run of this same update: a database left at the\n"
    "                  version this script brings plus \"X\" is taken as at the expected version\n"
    "                  (/RETOMA, the window's switch, does the same)\n"
    "  --json          print the result as one JSON object instead of the result line\n"
    "Messages, questions and progress go to standard error; questions are answered No\n"
    "without a terminal. The run ends with the end-of-run text, the failures logged and the\n"
    "log's full path on standard error, and one result line on standard output:\n"
    "  outcome=completed version_before=5.04 version_after=5.05 executed=N failures=N unrecorded=N log=PATH\n"
    "(a value holding a blank, a double quote, a backslash or \"=\", or an empty one, is written in\n"
    "double quotes, with \\\" and \\\\ inside).\n"
    "Exit status: 0 the log holds no failure, 1 failures were logged, 2 no run (refused, not\n"
    "connected, another update running, not enough disk, or an error that ended it),\n"
    "3 interrupted by a signal.\n");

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
    explicit AvisoTerminal(Terminal &t) : t_(t) {}
    void Mensagem(const QString &texto) override { t_.Escreve(texto); }
    void Erro(const QString &texto) override { t_.Escreve(QStringLiteral("ERROR: ") + texto); }
    bool Confirma(const QString &legenda, const QString &texto, const QString &sim, const QString &nao,
                  bool padraoNao) override {
        t_.Pergunta(QStringLiteral("%1\n%2\n%3 / %4 (y/s = %3)? ").arg(legenda, texto, SemAtalho(sim), SemAtalho(nao)));
        if (!isatty(STDIN_FILENO)) {
            Erros() << SemAtalho(nao) << " (no terminal to answer)\n";
            Erros().flush();
            return false;
        }
        QFile entrada;
        if (!entrada.open(stdin, QIODevice::ReadOnly)) return false;
        const QString resposta = QString::fromLocal8Bit(entrada.readLine()).trimmed().toLower();
        if (resposta.isEmpty()) return !padraoNao;
        return resposta.startsWith(QLatin1Char('y')) || resposta.startsWith(QLatin1Char('s'));
    }

private:
    Terminal &t_;
};

// Progress on a terminal: percentage, statements executed, failures so far
// and the start of the statement under way, in one line; a note while the
// script pauses. Elsewhere (a log file, a pipe) one plain line per
// percentage step and per pause, as a reader of a file wants it.
class VisaoTerminal final : public PortaVisao {
public:
    explicit VisaoTerminal(Terminal &t) : t_(t) {}
    void DefineBanco(const QString &texto) override { t_.Escreve(QStringLiteral("Base: ") + texto); }
    void DefineVersao(const QString &texto) override { t_.Escreve(QStringLiteral("Version: ") + texto); }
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
        const QString nota = QStringLiteral("pausing %1 s (ESPERA;)").arg(milissegundos / 1000.0);
        if (t_.EmTerminal()) {
            texto_ = nota;
            Mostra();
        } else {
            t_.Escreve(QStringLiteral("Statement %1: %2").arg(executados_).arg(nota));
        }
    }
    void SemRegistro(int total) override { semRegistro_ = total; }
    // The counts for a run that an error ended.
    int Executados() const { return executados_; }
    int SemRegistro() const { return semRegistro_; }

private:
    void Mostra() {
        t_.Progresso(QStringLiteral("%1% | %2 executed | %3 failed | %4")
                         .arg(progresso_, 3)
                         .arg(executados_)
                         .arg(falhas_)
                         .arg(texto_));
    }

    Terminal &t_;
    int progresso_ = 0, executados_ = 0, falhas_ = 0, semRegistro_ = 0;
    QString texto_;
};

// What a script reads of the run, and the status the program ends with.
struct Resultado {
    QString desfecho;
    int status = 2;
    QString versaoAntes, versaoDepois;
    int executados = 0, falhas = 0, semRegistro = 0;
    QString log; // full path; empty when no log was created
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
    }
    return QStringLiteral("error");
}

// key=value as logfmt writes it: plain when the value has nothing that would
// split or end it, else in double quotes with backslash escapes.
QString ValorDaLinha(const QString &valor) {
    bool simples = !valor.isEmpty();
    for (const QChar c : valor)
        if (c.unicode() <= 32 || c == QLatin1Char('"') || c == QLatin1Char('=') || c == QLatin1Char('\\'))
            simples = false;
    if (simples) return valor;
    QString r = QStringLiteral("\"");
    for (const QChar c : valor) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) r += QLatin1Char('\\');
        if (c == QLatin1Char('\n')) r += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r')) r += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t')) r += QStringLiteral("\\t");
        else r += c;
    }
    return r + QLatin1Char('"');
}

void EscreveResultado(const Resultado &r, bool json) {
    if (json) {
        const QJsonObject objeto{
            {QStringLiteral("outcome"), r.desfecho},
            {QStringLiteral("exit_status"), r.status},
            {QStringLiteral("version_before"), r.versaoAntes},
            {QStringLiteral("version_after"), r.versaoDepois},
            {QStringLiteral("executed"), r.executados},
            {QStringLiteral("failures"), r.falhas},
            {QStringLiteral("unrecorded"), r.semRegistro},
            {QStringLiteral("log"), r.log.isEmpty() ? QJsonValue() : QJsonValue(r.log)},
        };
        Saida() << QString::fromUtf8(QJsonDocument(objeto).toJson(QJsonDocument::Compact)) << "\n";
        return;
    }
    Saida() << "outcome=" << ValorDaLinha(r.desfecho) << " version_before=" << ValorDaLinha(r.versaoAntes)
            << " version_after=" << ValorDaLinha(r.versaoDepois) << " executed=" << r.executados
            << " failures=" << r.falhas << " unrecorded=" << r.semRegistro << " log=" << ValorDaLinha(r.log) << "\n";
}

// The end of the run on standard error, as the end box of a manual run says
// it: the end text when the run reached it, the failures logged, the log's
// full path and the statements left without their ledger record.
void EscreveResumo(Terminal &t, const Resultado &r, const QString &textoFim) {
    if (r.log.isEmpty()) t.Escreve(QStringLiteral("No log was written."));
    else t.Escreve(TextoFinal(textoFim, r.falhas, r.log, r.semRegistro));
}

// Lines below the header of a log that an error left behind.
int FalhasNoLog(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    int linhas = 0;
    while (!f.atEnd())
        if (!f.readLine().isEmpty()) ++linhas;
    return std::max(linhas - 1, 0);
}

} // namespace

int qv::cli::Executa(const QStringList &argumentos) {
    QCommandLineParser parser;
    const QCommandLineOption retoma(QStringLiteral("retoma"));
    const QCommandLineOption json(QStringLiteral("json"));
    parser.addOptions({retoma, json});
    if (const auto fim = LeArgumentos(parser, UsoExecuta, argumentos)) return *fim;
    // The Windows-style switches go to the start-up sequence, which reads
    // them by its own rules; anything else is a mistake worth stopping for.
    const QStringList chaves = parser.positionalArguments();
    for (const QString &a : chaves) {
        const QString maiusculo = MaiusculasAscii(a);
        if (!Contem(maiusculo, QStringLiteral("/DIR")) && !Contem(maiusculo, QStringLiteral("/EXE")) &&
            maiusculo != QLatin1String("/RETOMA"))
            return RecusaArgumentos(QStringLiteral("\"%1\" is none of /DIR=directory, /EXE=AUTO and /RETOMA").arg(a),
                                    UsoExecuta);
    }

    Terminal terminal;
    AvisoTerminal aviso(terminal);
    VisaoTerminal visao(terminal);
    SistemaReal sistema;
    EstadoExecucao estado;
    Resultado r;
    try {
        const Configuracoes config = Configuracoes::Carrega(Configuracoes::CaminhoPadrao());
        // The window's creation defaults.
        PreparaEstadoDeCriacao(estado, config.SenhaPadraoBanco, Idioma);

        ComponentesBanco banco(std::make_unique<ConexaoQt>(config.Odbc));
        SequenciaInicial(estado, banco, config, chaves, visao, aviso,
                         [&terminal](const QString &texto) { terminal.Escreve(texto); });
        r.versaoAntes = estado.sVersaoBanco;
        if (parser.isSet(retoma)) estado.bRetomaExecucao = true;
        AmbienteExecucao ambiente{estado, banco, config, aviso, visao, sistema};
        const ResultadoExecucao feito = IniciaExecucao(ambiente);
        terminal.TerminaLinha();
        r.desfecho = NomeDesfecho(feito.Desfecho);
        r.status = StatusDeSaida(feito);
        if (!feito.VersaoAntes.isEmpty()) r.versaoAntes = feito.VersaoAntes;
        r.versaoDepois = feito.VersaoDepois;
        r.executados = feito.Executados;
        r.falhas = feito.FalhasRegistradas;
        r.semRegistro = feito.SemRegistro;
        r.log = feito.CaminhoLog.isEmpty() ? QString() : QFileInfo(feito.CaminhoLog).absoluteFilePath();
        // Outside an automatic run the runner has shown all of it as its end box.
        if (feito.Desfecho == DesfechoExecucao::Concluida) {
            if (estado.bExecucaoAutomatica) EscreveResumo(terminal, r, estado.sPvMsgFinalizado);
            EscreveResultado(r, parser.isSet(json));
            return r.status;
        }
    } catch (const std::exception &x) {
        terminal.Escreve(QStringLiteral("ERROR: ") + MensagemDe(x));
        r.desfecho = QStringLiteral("error");
        r.status = 2;
        r.executados = visao.Executados();
        r.semRegistro = visao.SemRegistro();
        // The run names its log before it creates it; a log of that name is
        // this run's, and it holds what was written before the error.
        if (!estado.sPvNomeLog.isEmpty()) {
            const QFileInfo log(CaminhoLog(estado, sistema.CaminhoPrograma()));
            if (log.exists()) {
                r.log = log.absoluteFilePath();
                r.falhas = FalhasNoLog(r.log);
            }
        }
    }
    EscreveResumo(terminal, r, QString());
    EscreveResultado(r, parser.isSet(json));
    return r.status;
}
