#include "Livro.h"
#include "common/Texto.h"

namespace qv {

QString LiteralSql(const QString &texto) {
    return QLatin1Char('\'') + TrocaTodos(texto, QStringLiteral("'"), QStringLiteral("''")) + QLatin1Char('\'');
}

bool RegistraComandoExecutado(ConjuntoDados &SQL2, const CifraLivro &cifra, const PortaSistema &sistema,
                              const QString &GUID, const QString &Comando) {
    try {
        const QString cifrado = cifra.DLL_Cript(Comando);
        SQL2.Fecha();
        SQL2.DefineTexto(QStringLiteral("insert into GER_SQL_EXECUTADO (GUID_SQL, SQL_EXECUTADO, DTA_EXECUCAO)  "
                                        "values (:GUID, :SQL, :DTA)"));
        SQL2.DefineParametro(QStringLiteral("GUID"), GUID);
        SQL2.DefineParametro(QStringLiteral("SQL"), cifrado);
        SQL2.DefineParametro(QStringLiteral("DTA"), sistema.Agora());
        SQL2.ExecutaPreparado();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString ComandoJaExecutado(ConjuntoDados &SQL2, const QString &GUID) {
    try {
        SQL2.Fecha();
        SQL2.DefineTexto(QStringLiteral("select GUID_SQL from GER_SQL_EXECUTADO where GUID_SQL = ") + LiteralSql(GUID));
        SQL2.Abre();
        const QString achado = SQL2.TemLinha() ? SQL2.CampoTexto(QStringLiteral("GUID_SQL")) : QString();
        SQL2.Fecha();
        return achado;
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace qv
