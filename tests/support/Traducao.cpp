#include "tests/support/Traducao.h"
#include "common/Traducoes.h"

namespace qv::teste {

QString NoIdiomaDoPrograma(const char *contexto, const char *texto) {
    for (const auto &tradutor : TradutoresDaConstrucao()) {
        const QString traduzido = tradutor->translate(contexto, texto);
        if (!traduzido.isEmpty()) return traduzido;
    }
    return QString::fromUtf8(texto);
}

} // namespace qv::teste
