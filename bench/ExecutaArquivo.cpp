// qv_bench_executa: one run exactly as "quorvane-cli executa /DIR=DIR
// /EXE=AUTO" makes it (the same start-up sequence, run start and runner),
// but with the script lines read from a file, so the scaled scripts can be
// run. The "ESPERA;" pause is counted, not slept, unless --espera is given.
//   qv_bench_executa /DIR=DIR SCRIPT [--espera]
//   qv_bench_executa --roteirizado SCRIPT
// --copia assembles the lines with a copy of their text (MontaStringComandos),
// as the program did before its lines referred to the catalogue's constants,
// so the two can be compared.
// --roteirizado runs the script on the scripted stand-in of a Firebird
// database instead (every statement succeeds but every 20th, which fails so
// that the log and the ledger look-up are exercised too): what is left is the
// program's own work per statement, with no engine to hide it.
// Prints one line: executed statements, seconds of the run (run start to its
// end), failures logged, pauses met, peak resident memory in kB.
#include "Portas.h"
#include "app/core/CatalogoMensagens.h"
#include "app/core/InicioExecucao.h"
#include "config/ArquivoTexto.h"
#include "config/Configuracoes.h"
#include "config/Inicio.h"
#include "common/Motor.h"
#include "engine/ExecutaScript.h"
#include "engine/LeitorScript.h"
#include "tests/support/BancoRoteirizado.h"
#include "platform/Cifra.h"
#include "platform/ConexaoQt.h"
#include "scripts/Catalogo.h"
#include "scripts/MontaScript.h"
#include <array>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <malloc.h>

using namespace qv;
using namespace qv::bancada;

namespace {

// The runner's executed count: statements meant for the engine that are
// neither empty nor comments.
int Executaveis(const QStringList &linhas, int motor) {
    LeitorScript leitor(linhas, motor, false, [](ChaveCabecalho, const QString &) { return true; });
    int n = 0, indice = 0;
    ComandoScript c;
    while (leitor.Le(indice, c) == LeitorScript::Resultado::Comando) {
        if (c.ParaMotor && !c.Comentario) ++n;
        indice = c.UltimaLinha + 1;
    }
    return n;
}

// The peak resident size (VmHWM) is reset by writing 5 to clear_refs.
void ZeraPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

long long PicoKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmHWM:")) return linha.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The stand-in records every event; the record is emptied whenever the run
// lets the window process its messages, so it never grows with the script.
class VisaoQueLimpa final : public VisaoMuda {
public:
    explicit VisaoQueLimpa(BancoRoteirizado &b) : banco_(b) {}
    void ProcessaEventos() override { banco_.Limpa(); }

private:
    BancoRoteirizado &banco_;
};

bool copia = false;

QStringList Monta(const std::array<QStringView, SlotsCatalogo> &vagas) {
    const std::span<const QStringView, SlotsCatalogo> v(vagas);
    return copia ? MontaStringComandos(v) : MontaStringComandosSemCopia(v);
}

int RodaRoteirizado(const QString &script) {
    const Configuracoes config = Configuracoes::Carrega(Configuracoes::CaminhoPadrao());
    QString texto = LeLinhasArquivo(script).join(QStringLiteral("\r\n"));
    texto.squeeze();
    std::array<QStringView, SlotsCatalogo> vagas{};
    vagas[0] = texto;

    auto roteiro = std::make_unique<BancoRoteirizado>();
    BancoRoteirizado &fake = *roteiro;
    int execucoes = 0;
    fake.FalhaQuando([&](const BancoRoteirizado::Evento &e) -> std::optional<QString> {
        if (e.tipo != BancoRoteirizado::Tipo::Preparado || e.texto.startsWith(QLatin1String("insert into GER_SQL")))
            return std::nullopt;
        if (++execucoes % 20 == 0) return QStringLiteral("simulated failure");
        return std::nullopt;
    });
    ComponentesBanco banco(std::move(roteiro));
    banco.SQLConnection->Abre();

    EstadoExecucao estado;
    estado.iPvIdioma = Idioma;
    PreencheMensagens(estado, estado.iPvIdioma);
    estado.BancoDados = MotorInterbase;
    estado.BaseDados = QStringLiteral("roteirizado");
    estado.sVersaoBanco = QStringLiteral("5.04");
    estado.sPvReleaseAtual = QStringLiteral("0");
    estado.bExecucaoAutomatica = true;
    estado.sPvNomeLog = QStringLiteral("LogExecucao_roteirizado.txt");
    AvisoMudo aviso;
    VisaoQueLimpa visao(fake);
    SistemaSemEspera sistema(false);
    const CifraLivro cifra(config.Valor(QStringLiteral("Livro/ChavePublica")));
    estado.StringComandos = Monta(vagas);
    const int executaveis = Executaveis(estado.StringComandos, estado.BancoDados);
    ContextoExecucao ctx{estado, banco, aviso, visao, sistema, cifra};
    malloc_trim(0);
    ZeraPico();
    QElapsedTimer relogio;
    relogio.start();
    const ResumoExecucao r = ExecutaScript(ctx);
    const double segundos = double(relogio.nsecsElapsed()) / 1e9;
    std::printf("executados=%d segundos=%.3f falhas=%d pausas=%d pico_kb=%lld concluida=%d\n", executaveis, segundos,
                r.FalhasRegistradas, sistema.pausas, PicoKb(), r.Parada ? 0 : 1);
    return r.Parada ? 2 : 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QString diretorio, script;
    bool espera = false, roteirizado = false;
    for (const QString &a : app.arguments().mid(1)) {
        if (a.startsWith(QLatin1String("/DIR="), Qt::CaseInsensitive)) diretorio = a;
        else if (a == QLatin1String("--espera")) espera = true;
        else if (a == QLatin1String("--roteirizado")) roteirizado = true;
        else if (a == QLatin1String("--copia")) copia = true;
        else script = a;
    }
    if ((diretorio.isEmpty() && !roteirizado) || script.isEmpty()) {
        std::fprintf(stderr, "usage: qv_bench_executa /DIR=DIR SCRIPT [--espera] | --roteirizado SCRIPT\n");
        return 2;
    }
    try {
        if (roteirizado) return RodaRoteirizado(script);
        AvisoMudo aviso;
        VisaoMuda visao;
        SistemaSemEspera sistema(espera);
        const Configuracoes config = Configuracoes::Carrega(Configuracoes::CaminhoPadrao());
        EstadoExecucao estado;
        PreparaEstadoDeCriacao(estado, config.SenhaPadraoBanco, Idioma);
        ComponentesBanco banco(std::make_unique<ConexaoQt>(config.Odbc));
        const QStringList argumentos{diretorio, QStringLiteral("/EXE=AUTO")};
        SequenciaInicial(estado, banco, config, argumentos, visao, aviso,
                         [](const QString &t) { std::fprintf(stderr, "%s\n", qPrintable(t)); });
        // The file's text stands where the program keeps its embedded script,
        // as the one piece of an otherwise empty catalogue, and the run
        // assembles it as it assembles the embedded one: the memory and the
        // work of the run are those of a program built with this script.
        QString texto = LeLinhasArquivo(script).join(QStringLiteral("\r\n"));
        texto.squeeze();
        std::array<QStringView, SlotsCatalogo> vagas{};
        vagas[0] = texto;
        const auto monta = [&] { return Monta(vagas); };
        // Counted before the run, outside the timing. `texto` lives to the end
        // of the run, as the catalogue's constants do.
        const int executaveis = Executaveis(monta(), estado.BancoDados);
        AmbienteExecucao ambiente{estado, banco, config, aviso, visao, sistema, monta};
        // Reading the file is no part of a run (the program maps its script
        // from its own file): its transient memory is given back and the
        // peak is counted from here.
        malloc_trim(0);
        ZeraPico();
        QElapsedTimer relogio;
        relogio.start();
        const ResultadoExecucao r = IniciaExecucao(ambiente);
        const double segundos = double(relogio.nsecsElapsed()) / 1e9;
        std::printf("executados=%d segundos=%.3f falhas=%d pausas=%d pico_kb=%lld concluida=%d\n", executaveis,
                    segundos, r.FalhasRegistradas, sistema.pausas, PicoKb(),
                    r.Desfecho == DesfechoExecucao::Concluida ? 1 : 0);
        return r.Desfecho == DesfechoExecucao::Concluida ? 0 : 2;
    } catch (const Erro &e) {
        std::fprintf(stderr, "ERROR: %s\n", qPrintable(e.Mensagem()));
        return 2;
    }
}
