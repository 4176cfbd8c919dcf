#include "tests/support/Traducao.h"
#include "common/Traducoes.h"

namespace qv::teste {

QString NoIdiomaDoPrograma(const char *contexto, const char *texto) { return TraducaoDaConstrucao(contexto, texto); }

} // namespace qv::teste
