// The translation as one ordered table: every row names the engines it is
// for, the condition on the current text (plain case-sensitive "contains"
// tests, no word boundaries) and the rewrite. The rows run top to bottom,
// each on the text the previous one left; a row whose engine or condition
// does not match leaves the text as it is. The first two rows are the
// pseudo-command drops: when one fires, its result is the whole result.
#include "Regras.h"

namespace qv {

namespace {

using namespace dialeto;

// Engines of a row. Every code other than 0, 2 and 3 takes the Oracle path.
enum Motores : unsigned {
    FB = 1u << 0,  // InterBase / Firebird
    ORA = 1u << 1, // Oracle and unknown codes
    DB2 = 1u << 2,
    MS = 1u << 3, // SQL Server
    TODOS = FB | ORA | DB2 | MS,
};

unsigned BitMotor(int BancoDados) {
    switch (BancoDados) {
    case MotorInterbase: return FB;
    case MotorDB2: return DB2;
    case MotorSQLServer: return MS;
    default: return ORA;
    }
}

using S = const QString &;
using T = Traducao &;
using Condicao = bool (*)(S s, T t);

enum class Fim { Segue, Encerra };

struct Passo {
    unsigned motores;
    Condicao condicao;
    Reescrita reescrita;
    Fim fim = Fim::Segue;
};

// clang-format off
const Passo Cadeia[] = {
    // Pseudo-commands: drop a check or a default by column and table.
    {TODOS, [](S s, T t) { return Tem(s, "CHECK_CONSTRAINT", t); }, RemoveCheckConstraint, Fim::Encerra},
    {MS,    [](S s, T t) { return Tem(s, "CHECK_DEFAULT", t); },    RemoveDefault,         Fim::Encerra},

    // Firebird, DB2 and SQL Server.
    {FB | DB2 | MS, [](S s, T t) { return Tem(s, "SEQUENCE", t); }, OpcoesSequencia},
    {FB | DB2 | MS, [](S, T) { return true; },                 TiposComuns},
    {FB,            [](S, T) { return true; },                 TiposFirebird},
    {DB2,           [](S, T) { return true; },                 TiposDB2},
    {MS,            [](S, T) { return true; },                 TiposSQLServer},
    {MS,            [](S s, T t) { return Tem(s, " RAW", t); },     ColunaIdentidade},
    {MS,            [](S, T) { return true; },                 RawSQLServer},
    {MS,            [](S s, T t) { return Tem(s, "TO_DATE", t); },  LiteralData},
    {FB,  [](S s, T t) { return Tem(s, "DROP", t) && Tem(s, "COLUMN", t); }, ApagaColunaFirebird},
    {FB,  [](S s, T t) { return Tem(s, "ALTER", t) && Tem(s, "TABLE", t) && Tem(s, "ADD", t) &&
                              Tem(s, "CHECK", t) && Tem(s, "CONSTRAINT", t); },  CheckAceitaNulo},
    {DB2, [](S s, T t) { return Tem(s, "NUMERIC", t) && Tem(s, "TABLE", t); },     NumericoDB2},
    {FB,  [](S s, T t) { return Tem(s, "NUMERIC", t) && Tem(s, "TABLE", t); },     NumericoFirebird},
    {DB2, [](S s, T t) { return Tem(s, " CHECK", t) && Tem(s, "ALTER", t) && Tem(s, "CONSTRAINT", t) &&
                              Tem(s, "ADD", t); },                            NomeCheckDB2},
    {DB2, [](S s, T t) { return ((Tem(s, "FOREIGN", t) && Tem(s, "KEY", t) && Tem(s, "ADD", t)) || Tem(s, "DROP", t)) &&
                              Tem(s, "ALTER", t) && Tem(s, "CONSTRAINT", t); },  NomeChaveEstrangeiraDB2},
    {DB2, [](S s, T t) { return Tem(s, "PRIMARY", t) && Tem(s, "KEY", t) && (Tem(s, "ADD", t) || Tem(s, "DROP", t)) &&
                              Tem(s, "CONSTRAINT", t); },                     NomeChavePrimariaDB2},
    {DB2, [](S s, T t) { return Tem(s, "UNIQUE", t) && Tem(s, "TABLE", t) && (Tem(s, "ADD", t) || Tem(s, "DROP", t)) &&
                              Tem(s, "CONSTRAINT", t); },                     NomeUnicoDB2},
    {DB2, [](S s, T t) { return Tem(s, "CREATE", t) && Tem(s, " INDEX ", t) && Tem(s, " ON ", t); }, NomeIndiceDB2},
    {DB2, [](S s, T t) { return Tem(s, "ALTER", t) && Tem(s, "TABLE", t) &&
                              (Tem(s, "ADD", t) || Tem(s, "MODIFY", t) || Tem(s, "DROP", t)) &&
                              !Tem(s, "CONSTRAINT", t); },                    TabelaReorganizarDB2},
    {MS,  [](S s, T t) { return Tem(s, "CREATE INDEX", t) && t.ctx.estado.bPvVestraIndices; }, GrupoArquivosIndices},
    {FB | DB2 | MS, [](S s, T t) { return Tem(s, "MODIFY", t); },               AlteraColuna},

    // Oracle: the script's own dialect, but for the index tablespace and two types.
    {ORA, [](S s, T t) { return t.ctx.estado.BancoDados == MotorOracle && t.ctx.estado.bPvVestraIndices &&
                                Tem(s, "CREATE INDEX", t); },                 EspacoTabelasIndices},
    {ORA, [](S, T) { return true; },                                       TimestampOracle},
    {ORA, [](S, T) { return true; },                                       RawOracle},
};
// clang-format on

} // namespace

QString TraduzComando(ContextoTraducao &ctx, const QString &sComando, QString &sColuna,
                      QString &sTabela, bool &bAtualizaNullFlag, bool &bPermiteNulo,
                      bool &bIgnoraComando, QString &sTabelaReorg) {
    bAtualizaNullFlag = false;
    bPermiteNulo = false;
    bIgnoraComando = false;
    sTabelaReorg.clear();
    Traducao t{ctx, sColuna, sTabela, bAtualizaNullFlag, bPermiteNulo, bIgnoraComando, sTabelaReorg};

    const unsigned motor = BitMotor(ctx.estado.BancoDados);
    QString s = sComando;
    for (const Passo &p : Cadeia) {
        if (!(p.motores & motor) || !p.condicao(s, t)) continue;
        s = p.reescrita(s, t);
        if (p.fim == Fim::Encerra) break;
    }
    return s;
}

} // namespace qv
