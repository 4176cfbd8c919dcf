#pragma once
// What the rule groups of the translation share: the state of one call of
// TraduzComando, the catalogue query on SQL2, the quick case-ignoring
// replacement and the name fitting. Internal to the dialect library.
#include "TraduzComando.h"
#include "common/Motor.h"
#include "common/Texto.h"
#include <QString>
#include <cstring>
#include <string>
#include <string_view>

namespace qv::dialeto {

// A text as bytes for the pattern searches of the rules, as written and
// upper-cased, kept while the text stays the same: the chain asks some forty
// "contains" per statement, nearly all answered "no", and a byte search
// answers them fastest. Every pattern is ASCII, so a character outside ASCII
// becomes a byte no pattern holds. The upper-case view maps as
// MaiusculasLocal does, so the answers are exactly those of Contem and
// ContemSemCaixa. Both views are made in one pass, and a replacement splices
// them instead of converting its whole result again: most rules rewrite the
// text, and the conversion was most of a translation's cost.
class VistaBytes {
public:
    // Makes the views describe s; nothing to do when they already do.
    void De(const QString &s);
    const std::string &Original() const { return original_; }
    const std::string &Maiuscula() const { return maiuscula_; }

    // A replacement builds the views of its result here, piece by piece, in
    // the order of the result's characters, then adopts them with its result.
    void Inicia(qsizetype tamanho);
    void CopiaTrecho(qsizetype de, qsizetype n); // characters of the text described now
    void Acrescenta(QStringView texto);
    void Adota(const QString &resultado);

private:
    QString fonte_;
    std::string original_, maiuscula_;
    std::string novoOriginal_, novaMaiuscula_;
};

// One call of TraduzComando: the context and the out-parameters the rules set.
struct Traducao {
    Traducao(ContextoTraducao &c, QString &coluna, QString &tabela, bool &nullFlag, bool &permiteNulo,
             bool &ignora, QString &reorg)
        : ctx(c), sColuna(coluna), sTabela(tabela), bAtualizaNullFlag(nullFlag), bPermiteNulo(permiteNulo),
          bIgnoraComando(ignora), sTabelaReorg(reorg) {}

    ContextoTraducao &ctx;
    QString &sColuna;
    QString &sTabela;
    bool &bAtualizaNullFlag;
    bool &bPermiteNulo;
    bool &bIgnoraComando;
    QString &sTabelaReorg;
    VistaBytes vista;

    int Motor() const { return ctx.estado.BancoDados; }
};

// A rewrite of the chain: the current text in, the new text out.
using Reescrita = QString (*)(const QString &s, Traducao &t);

// Close SQL2, give it the text, open it; true when a row came back. Errors of
// the query are not caught: they end the translation.
bool ConsultaCatalogo(ConjuntoDados &SQL2, const QString &texto);

// Contem and ContemSemCaixa for an ASCII pattern (X in upper case).
bool Tem(const QString &s, std::string_view x, Traducao &t);
bool TemSemCaixa(const QString &s, std::string_view X, Traducao &t);

// Replace every / the first X by Y ignoring case (the shared replacement of
// Texto.h), returning S untouched when X does not occur. X is ASCII in upper
// case, as every pattern of the rules is.
QString TrocaTodosSemCaixaSe(const QString &S, std::string_view X, const QString &Y, Traducao &t);
QString TrocaPrimeiroSemCaixaSe(const QString &S, std::string_view X, const QString &Y, Traducao &t);
inline QString Latin1(std::string_view x) { return QString::fromLatin1(x.data(), qsizetype(x.size())); }

// DB2 object names: longer than 18 characters loses its "_", then its first
// characters until 18 are left.
QString Ajusta18(const QString &nome);


// The rule groups, in the order of the chain.
QString OpcoesSequencia(const QString &s, Traducao &t);
QString TiposComuns(const QString &s, Traducao &t);
QString TiposFirebird(const QString &s, Traducao &t);
QString TiposDB2(const QString &s, Traducao &t);
QString TiposSQLServer(const QString &s, Traducao &t);
QString ColunaIdentidade(const QString &s, Traducao &t);
QString RawSQLServer(const QString &s, Traducao &t);
QString LiteralData(const QString &s, Traducao &t);
QString ApagaColunaFirebird(const QString &s, Traducao &t);
QString CheckAceitaNulo(const QString &s, Traducao &t);
QString NumericoDB2(const QString &s, Traducao &t);
QString NumericoFirebird(const QString &s, Traducao &t);
QString NomeCheckDB2(const QString &s, Traducao &t);
QString NomeChaveEstrangeiraDB2(const QString &s, Traducao &t);
QString NomeChavePrimariaDB2(const QString &s, Traducao &t);
QString NomeUnicoDB2(const QString &s, Traducao &t);
QString NomeIndiceDB2(const QString &s, Traducao &t);
QString TabelaReorganizarDB2(const QString &s, Traducao &t);
QString GrupoArquivosIndices(const QString &s, Traducao &t);
QString AlteraColuna(const QString &s, Traducao &t);

// The Oracle path.
QString EspacoTabelasIndices(const QString &s, Traducao &t);
QString TimestampOracle(const QString &s, Traducao &t);
QString RawOracle(const QString &s, Traducao &t);

// The pseudo-commands that drop by column; each is the whole translation.
QString RemoveCheckConstraint(const QString &s, Traducao &t);
QString RemoveDefault(const QString &s, Traducao &t);

} // namespace qv::dialeto
