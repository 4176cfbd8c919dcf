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
using E = const EstadoExecucao &;
using Condicao = bool (*)(S s, E e);

bool Tem(S s, const char *x) { return s.contains(QLatin1StringView(x), Qt::CaseSensitive); }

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
    {TODOS, [](S s, E) { return Tem(s, "CHECK_CONSTRAINT"); }, RemoveCheckConstraint, Fim::Encerra},
    {MS,    [](S s, E) { return Tem(s, "CHECK_DEFAULT"); },    RemoveDefault,         Fim::Encerra},

    // Firebird, DB2 and SQL Server.
    {FB | DB2 | MS, [](S s, E) { return Tem(s, "SEQUENCE"); }, OpcoesSequencia},
    {FB | DB2 | MS, [](S, E) { return true; },                 TiposComuns},
    {FB,            [](S, E) { return true; },                 TiposFirebird},
    {DB2,           [](S, E) { return true; },                 TiposDB2},
    {MS,            [](S, E) { return true; },                 TiposSQLServer},
    {MS,            [](S s, E) { return Tem(s, " RAW"); },     ColunaIdentidade},
    {MS,            [](S, E) { return true; },                 RawSQLServer},
    {MS,            [](S s, E) { return Tem(s, "TO_DATE"); },  LiteralData},
    {FB,  [](S s, E) { return Tem(s, "DROP") && Tem(s, "COLUMN"); }, ApagaColunaFirebird},
    {FB,  [](S s, E) { return Tem(s, "ALTER") && Tem(s, "TABLE") && Tem(s, "ADD") &&
                              Tem(s, "CHECK") && Tem(s, "CONSTRAINT"); },  CheckAceitaNulo},
    {DB2, [](S s, E) { return Tem(s, "NUMERIC") && Tem(s, "TABLE"); },     NumericoDB2},
    {FB,  [](S s, E) { return Tem(s, "NUMERIC") && Tem(s, "TABLE"); },     NumericoFirebird},
    {DB2, [](S s, E) { return Tem(s, " CHECK") && Tem(s, "ALTER") && Tem(s, "CONSTRAINT") &&
                              Tem(s, "ADD"); },                            NomeCheckDB2},
    {DB2, [](S s, E) { return ((Tem(s, "FOREIGN") && Tem(s, "KEY") && Tem(s, "ADD")) || Tem(s, "DROP")) &&
                              Tem(s, "ALTER") && Tem(s, "CONSTRAINT"); },  NomeChaveEstrangeiraDB2},
    {DB2, [](S s, E) { return Tem(s, "PRIMARY") && Tem(s, "KEY") && (Tem(s, "ADD") || Tem(s, "DROP")) &&
                              Tem(s, "CONSTRAINT"); },                     NomeChavePrimariaDB2},
    {DB2, [](S s, E) { return Tem(s, "UNIQUE") && Tem(s, "TABLE") && (Tem(s, "ADD") || Tem(s, "DROP")) &&
                              Tem(s, "CONSTRAINT"); },                     NomeUnicoDB2},
    {DB2, [](S s, E) { return Tem(s, "CREATE") && Tem(s, " INDEX ") && Tem(s, " ON "); }, NomeIndiceDB2},
    {DB2, [](S s, E) { return Tem(s, "ALTER") && Tem(s, "TABLE") &&
                              (Tem(s, "ADD") || Tem(s, "MODIFY") || Tem(s, "DROP")) &&
                              !Tem(s, "CONSTRAINT"); },                    TabelaReorganizarDB2},
    {MS,  [](S s, E e) { return Tem(s, "CREATE INDEX") && e.bPvVestraIndices; }, GrupoArquivosIndices},
    {FB | DB2 | MS, [](S s, E) { return Tem(s, "MODIFY"); },               AlteraColuna},

    // Oracle: the script's own dialect, but for the index tablespace and two types.
    {ORA, [](S s, E e) { return e.BancoDados == MotorOracle && e.bPvVestraIndices &&
                                Tem(s, "CREATE INDEX"); },                 EspacoTabelasIndices},
    {ORA, [](S, E) { return true; },                                       TimestampOracle},
    {ORA, [](S, E) { return true; },                                       RawOracle},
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
        if (!(p.motores & motor) || !p.condicao(s, ctx.estado)) continue;
        s = p.reescrita(s, t);
        if (p.fim == Fim::Encerra) break;
    }
    return s;
}

} // namespace qv
