// TraduzComando on every engine code with the catalogue offline: the scripted
// fake, opened, answering no query, as a database whose catalogue holds none
// of the names the statements mention. Several statements go through one
// run state in a row, as the runner hands them over.
//
// Input: one option byte (engine code, bPvVestraIndices, MostraErro, text
// reading), the starting ContaIndicesDB2 (it wraps), then statements, one a
// line.
#include "Entrada.h"
#include "common/Erro.h"
#include "dialect/TraduzComando.h"
#include "platform/BancoRoteirizado.h"

using namespace qv;
using namespace qv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    Entrada e(dados, tamanho);
    const std::uint8_t opcoes = e.Byte();
    const std::uint8_t contaInicial = e.Byte();
    const QString texto = e.Texto(opcoes >> 5);

    BancoRoteirizado banco;
    banco.Abre();
    const std::unique_ptr<ConjuntoDados> SQL2 = banco.CriaConjunto();

    EstadoExecucao estado;
    estado.BancoDados = CodigoMotor(opcoes);
    estado.bPvVestraIndices = opcoes & 0x08;
    estado.MostraErro = opcoes & 0x10;
    estado.ContaIndicesDB2 = contaInicial;
    const int motor = MotorEfetivo(estado.BancoDados);
    ContextoTraducao ctx{estado, *SQL2, banco};

    QString sColuna, sTabela, sTabelaReorg;
    bool bAtualizaNullFlag = true, bPermiteNulo = true, bIgnoraComando = true;
    int linhas = 0;
    for (const QString &sComando : texto.split(QLatin1Char('\n'))) {
        if (++linhas > 16) break; // more statements add time, not paths
        const std::size_t antes = banco.Eventos().size();
        try {
            TraduzComando(ctx, sComando, sColuna, sTabela, bAtualizaNullFlag, bPermiteNulo,
                          bIgnoraComando, sTabelaReorg);
        } catch (const Erro &erro) {
            // A precision that does not convert: the runner logs this text.
            EXIGE(!erro.Mensagem().isEmpty());
            continue;
        }
        EXIGE(estado.BancoDados == CodigoMotor(opcoes));
        // Only Firebird updates a null flag, only DB2 reorganises a table.
        EXIGE(!bAtualizaNullFlag || motor == MotorInterbase);
        EXIGE(!bPermiteNulo || bAtualizaNullFlag);
        EXIGE(sTabelaReorg.isEmpty() || motor == MotorDB2);

        // The translation only reads the catalogue, and a name taken from a
        // statement never ends a quoted literal of a catalogue query.
        const auto &eventos = banco.Eventos();
        for (std::size_t i = antes; i < eventos.size(); ++i) {
            const auto &ev = eventos[i];
            EXIGE(ev.tipo == BancoRoteirizado::Tipo::Consulta);
            EXIGE(ev.texto.count(QLatin1Char('\'')) % 2 == 0);
        }
    }
    return 0;
}
