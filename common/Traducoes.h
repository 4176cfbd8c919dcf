#pragma once
// The texts the program adds beyond the language catalogue are written in
// English in the code (tr() and QCoreApplication::translate) and translated
// into the build's language by the translations compiled into the program
// (traducoes/, one pair of files per source folder). A build whose language
// has no translations speaks the code's English.
#include <QTranslator>
#include <memory>
#include <vector>

namespace qv {

// The build's translations, loaded once from the program's resources.
const std::vector<std::unique_ptr<QTranslator>> &TradutoresDaConstrucao();

// One text of the code in the build's language, without an installed
// translator: for what is said before the application object exists.
QString TraducaoDaConstrucao(const char *contexto, const char *texto);

// Installs them on the running application, so every tr() after it speaks
// the build's language. Call it right after the QCoreApplication is made,
// before any text is built.
void InstalaTraducoes();

// Whether `mensagem` holds an instance of `modelo`, a text whose
// placeholders (%1, %2, ...) stand for any words: how the code recognises a
// message of its own, built from `modelo` in whatever language the program
// speaks.
bool ContemOModelo(const QString &mensagem, const QString &modelo);

} // namespace qv
