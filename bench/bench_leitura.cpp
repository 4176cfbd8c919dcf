// The assembly of the script lines from the catalogue's slots and the reading
// of every statement from them (directives, keys, engine filter), as a run
// does both before and while it executes, over the embedded script and over
// the 16 copies the scaling benchmark runs. The goal is under 50 ms for
// assembly plus reading of the 16 copies.
#include "Escala.h"
#include "common/Motor.h"
#include "config/ArquivoTexto.h"
#include "engine/LeitorScript.h"
#include "scripts/Catalogo.h"
#include "scripts/MontaScript.h"
#include <benchmark/benchmark.h>
#include <array>
#include <map>

namespace {

using namespace qv;

// The text of the script made `vezes` times larger, as one catalogue slot;
// the catalogue's cut into many slots costs the assembly nothing more.
const QString &Texto(int vezes) {
    static std::map<int, QString> textos;
    auto &t = textos[vezes];
    if (t.isEmpty()) {
        const QStringList script = MontaStringComandos();
        const QString base = LeLinhasArquivo(QStringLiteral(QV_BASE_DEMO)).join(QLatin1Char('\n'));
        const QSet<QString> nomes = bancada::NomesDeObjetos(base + QLatin1Char('\n') + script.join(QLatin1Char('\n')));
        t = bancada::EscalaScript(script, vezes, nomes).join(QStringLiteral("\r\n"));
    }
    return t;
}

QStringList Monta(const QString &texto) {
    std::array<QStringView, SlotsCatalogo> vagas{};
    vagas[0] = texto;
    return MontaStringComandosSemCopia(std::span<const QStringView, SlotsCatalogo>(vagas));
}

int LeTudo(const QStringList &linhas) {
    LeitorScript leitor(linhas, MotorInterbase, false, [](ChaveCabecalho, const QString &) { return true; });
    int comandos = 0, indice = 0;
    ComandoScript c;
    while (leitor.Le(indice, c) == LeitorScript::Resultado::Comando) {
        comandos += c.ParaMotor && !c.Comentario;
        indice = c.UltimaLinha + 1;
    }
    return comandos;
}

// Every benchmark here reports the same counters (the CSV output needs them
// in every row): the script's lines and the statements the reader returned.
void Conta(benchmark::State &state, qsizetype linhas, int comandos) {
    state.counters["lines"] = double(linhas);
    state.counters["statements"] = comandos;
}

void Montagem(benchmark::State &state) {
    const QString &texto = Texto(int(state.range(0)));
    qsizetype linhas = 0;
    for (auto _ : state) {
        QStringList l = Monta(texto);
        linhas = l.size();
        benchmark::DoNotOptimize(l);
    }
    Conta(state, linhas, 0);
}

void Leitura(benchmark::State &state) {
    const QStringList linhas = Monta(Texto(int(state.range(0))));
    int comandos = 0;
    for (auto _ : state) benchmark::DoNotOptimize(comandos = LeTudo(linhas));
    Conta(state, linhas.size(), comandos);
}

void MontagemELeitura(benchmark::State &state) {
    const QString &texto = Texto(int(state.range(0)));
    int comandos = 0;
    for (auto _ : state) benchmark::DoNotOptimize(comandos = LeTudo(Monta(texto)));
    Conta(state, Monta(texto).size(), comandos);
}

} // namespace

BENCHMARK(Montagem)->ArgName("vezes")->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(Leitura)->ArgName("vezes")->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(MontagemELeitura)->ArgName("vezes")->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
