#include "LeitorScript.h"

#include "common/Erro.h"
#include "common/Motor.h"
#include "common/Texto.h"

#include <QCoreApplication>
#include <set>

namespace qv {

namespace {

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(LeitorScript)
};

const QString TagProcedimento = QStringLiteral("{PROCEDURE}");
const QString TagChamaProcedimento = QStringLiteral("{EXEC_PROCEDURE}");
const QString CodigoInterno = QStringLiteral("EXECUTA_CODIGO_DELPHI=");

struct Chave {
    ChaveCabecalho chave;
    QString texto;
};
const Chave ChavesCabecalho[] = {
    {ChaveCabecalho::VersaoBanco, QStringLiteral("VERSAOBANCO=")},
    {ChaveCabecalho::ReleaseBanco, QStringLiteral("RELEASEBANCO=")},
    {ChaveCabecalho::VersaoAtualizacao, QStringLiteral("VERSAO_ATUALIZACAO=")},
    {ChaveCabecalho::DataValidade, QStringLiteral("DATAVALIDADE=")},
};

// Statements that change data or comment on objects keep the case of their
// literals; everything else reaches the engine in capitals.
const QString MantemCaixa[] = {QStringLiteral("INSERT"), QStringLiteral("DELETE"), QStringLiteral("UPDATE"),
                               QStringLiteral("COMMENT"), QStringLiteral("EXECUTA_CODIGO_DELPHI")};

struct Tag {
    QString texto;
    int motor;
};
const Tag TagsMotor[] = {
    {QStringLiteral("{DB2}"), MotorDB2},
    {QStringLiteral("{INTERBASE}"), MotorInterbase},
    {QStringLiteral("{ORACLE}"), MotorOracle},
    {QStringLiteral("{SQLSERVER}"), MotorSQLServer},
};

// "TRY" is the marker only when it begins within this many characters.
constexpr int AlcanceTry = 62;

// Joins the lines of one statement the way the script language defines it:
// append a blank and the line, trim; swap the first "';'" for "'#'"; the
// line is the last one when the text now holds a ";"; swap the first "'#'"
// back for "';'". Done literally, every line copies and searches the whole
// text, which is quadratic in the lines of a long statement. Here only the
// new line is searched: a "';'" or "'#'" cannot span the joining blank and a
// swap changes one character, so the positions of both markers and the
// number of ";" are kept up to date instead.
class MontagemComando {
public:
    // Adds one line; true when it ends the statement.
    bool Acrescenta(const QString &linha) {
        qsizetype fim = linha.size();
        while (fim > 0 && linha[fim - 1].unicode() <= 32) --fim;
        if (fim > 0) {
            qsizetype inicio = 0;
            if (texto_.isEmpty()) {
                while (linha[inicio].unicode() <= 32) ++inicio;
            } else {
                texto_ += QLatin1Char(' ');
            }
            const qsizetype novo = texto_.size();
            texto_ += QStringView(linha).mid(inicio, fim - inicio);
            // Read through the constant data: the text's own operator[] would
            // check for sharing at every character.
            const QChar *const d = texto_.constData();
            const qsizetype n = texto_.size();
            for (qsizetype i = novo; i < n; ++i) {
                const QChar c = d[i];
                if (c == QLatin1Char(';')) ++pontos_;
                if (c == QLatin1Char('\'') && i + 2 < n && d[i + 2] == QLatin1Char('\'')) {
                    if (d[i + 1] == QLatin1Char(';')) protegidos_.insert(i);
                    else if (d[i + 1] == QLatin1Char('#')) disfarces_.insert(i);
                }
            }
        }
        const bool temProtegido = !protegidos_.empty();
        const bool ultima = pontos_ > (temProtegido ? 1 : 0);
        // The net effect of the two swaps on the text.
        if (!disfarces_.empty()) {
            const qsizetype d = *disfarces_.begin();
            if (!temProtegido) {
                Troca(d, disfarces_, protegidos_, QLatin1Char(';'));
                ++pontos_;
            } else if (d < *protegidos_.begin()) {
                const qsizetype p = *protegidos_.begin();
                Troca(d, disfarces_, protegidos_, QLatin1Char(';'));
                Troca(p, protegidos_, disfarces_, QLatin1Char('#'));
            }
        }
        return ultima;
    }
    const QString &Texto() const { return texto_; }

private:
    void Troca(qsizetype posicao, std::set<qsizetype> &de, std::set<qsizetype> &para, QChar meio) {
        de.erase(posicao);
        para.insert(posicao);
        texto_[posicao + 1] = meio;
    }

    QString texto_;
    qsizetype pontos_ = 0;
    std::set<qsizetype> protegidos_, disfarces_; // where each "';'" and "'#'" begins
};

QString TextoAposIgual(const QString &texto) {
    return ApagaTodos(Copia(texto, Posicao(QStringLiteral("="), texto) + 1, int(texto.size())), QStringLiteral(";"));
}

} // namespace

LeitorScript::LeitorScript(const QStringList &linhas, int BancoDados, bool bPvTiraTry, AoCabecalho aoCabecalho)
    : linhas_(linhas), motor_(BancoDados), tiraTry_(bPvTiraTry), aoCabecalho_(std::move(aoCabecalho)) {}

LeitorScript::Resultado LeitorScript::Le(int indice, ComandoScript &comando) {
    comando = ComandoScript{};
    if (indice < 0 || indice >= linhas_.size()) return Resultado::Fim;
    comando.PrimeiraLinha = indice;

    // The statement ends on the line where its text first holds a ";" other
    // than the one inside its first "';'". After every line the first "'#'"
    // of the text turns back into "';'", even one the script wrote itself:
    // scripts rely on exactly this, so it is kept as it is.
    MontagemComando montagem;
    int linha = indice;
    for (;;) {
        if (linha >= linhas_.size()) {
            // Blank lines after the last terminator are no statement: they
            // read as an empty one, which is passed over as a comment.
            if (montagem.Texto().isEmpty()) {
                linha = int(linhas_.size()) - 1;
                break;
            }
            throw Erro(Textos::tr("The script ends without \";\": the statement that begins on line %1 has no "
                                  "terminator: \"%2\"")
                           .arg(indice + 1)
                           .arg(Copia(montagem.Texto(), 1, 80)));
        }
        if (montagem.Acrescenta(linhas_[linha])) break;
        ++linha;
    }
    QString texto = montagem.Texto();
    comando.UltimaLinha = linha;

    if (texto == QStringLiteral(";")) texto = QStringLiteral("//;");

    // Header keys count wherever they stand, comments and statements for
    // other engines included.
    const QString maiusculas = MaiusculasAscii(texto);
    // Every key ends in "=": a text without one holds none of them, which a
    // search of a single character tells.
    for (const Chave &c : ChavesCabecalho) {
        if (!maiusculas.contains(QLatin1Char('='))) break;
        if (!Contem(maiusculas, c.texto)) continue;
        if (aoCabecalho_ && !aoCabecalho_(c.chave, ValorCabecalho(texto))) {
            comando.Texto = texto;
            return Resultado::Parou;
        }
    }

    if (Contem(texto, TagProcedimento) || Contem(texto, TagChamaProcedimento))
        texto = TrocaTodos(texto, QStringLiteral("#"), QStringLiteral(";"));

    // Capitals stay as they are either way: the words are looked for only
    // in a text with a lower-case letter.
    if (maiusculas != texto) {
        bool mantem = false;
        for (const QString &palavra : MantemCaixa) mantem = mantem || Contem(maiusculas, palavra);
        if (!mantem) texto = MaiusculasAscii(texto);
    }

    // Tags never combine: each one found clears the other three engines.
    for (const Tag &t : TagsMotor) {
        if (!Contem(texto, t.texto)) continue;
        for (int m = 0; m < 4; ++m)
            if (m != t.motor) comando.Motores[m] = false;
        texto = Apara(ApagaPrimeiro(texto, t.texto));
    }

    comando.MostraErro = true;
    // Only a "TRY" within the reach can be the first one found there.
    const int p = Posicao(QStringLiteral("TRY"), Copia(texto, 1, AlcanceTry + 2));
    if (p >= 1 && p <= AlcanceTry) {
        if (!tiraTry_) comando.MostraErro = false;
        texto = Apara(ApagaPrimeiro(texto, QStringLiteral("TRY")));
    }

    if (Contem(texto, QStringLiteral("{GUID_"))) {
        comando.Chave = Copia(texto, 7, Posicao(QStringLiteral("}"), texto) - 7);
        texto = Apara(ApagaPrimeiro(texto, QStringLiteral("{GUID_") + comando.Chave + QLatin1Char('}')));
    }

    comando.ParaMotor = comando.Motores[MotorDasRegras(motor_)];
    comando.Comentario = texto.isEmpty() || texto.startsWith(QStringLiteral("//"));
    comando.Texto = texto;
    return Resultado::Comando;
}

TipoComando ClassificaComando(const QString &texto) {
    const QString aparado = Apara(texto);
    if (aparado == QStringLiteral("ESPERA;")) return TipoComando::Espera;
    if (aparado == QStringLiteral("FECHA;")) return TipoComando::Fecha;
    if (Contem(texto, QStringLiteral("VERSAOBANCO=")) || Contem(texto, QStringLiteral("RELEASEBANCO=")) ||
        Contem(MaiusculasAscii(texto), QStringLiteral("DATAVALIDADE=")))
        return TipoComando::Cabecalho;
    if (Contem(texto, TagProcedimento)) return TipoComando::Procedimento;
    if (Contem(texto, CodigoInterno)) return TipoComando::CodigoInterno;
    if (Contem(texto, TagChamaProcedimento)) return TipoComando::ChamaProcedimento;
    return TipoComando::Sql;
}

QString NomeRotina(const QString &texto) {
    return ApagaPrimeiro(ApagaPrimeiro(texto, TagChamaProcedimento), QStringLiteral(";"));
}

QString CorpoRotina(const QString &texto) { return Apara(ApagaPrimeiro(texto, TagProcedimento)); }

QString ValorCodigoInterno(const QString &texto) { return TextoAposIgual(texto); }

QString ValorCabecalho(const QString &texto) { return TextoAposIgual(texto); }

} // namespace qv
