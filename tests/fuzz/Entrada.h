#pragma once
// What every fuzz target shares: reading the fuzzer's bytes as option bytes
// followed by text, and a check that stops the run loudly (libFuzzer keeps
// the input that broke it) when a property of the code under test fails.
#include "common/Motor.h"
#include <QByteArray>
#include <QString>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define EXIGE(condicao)                                                                                                \
    do {                                                                                                               \
        if (!(condicao)) {                                                                                             \
            std::fprintf(stderr, "Property broken: %s (%s:%d)\n", #condicao, __FILE__, __LINE__);                      \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

namespace qv::fuzz {

class Entrada {
public:
    Entrada(const std::uint8_t *dados, std::size_t tamanho) : d_(dados), n_(tamanho) {}

    // The next option byte; 0 once the input is used up.
    std::uint8_t Byte() {
        if (n_ == 0) return 0;
        --n_;
        return *d_++;
    }
    QByteArray Resto() const { return QByteArray(reinterpret_cast<const char *>(d_), qsizetype(n_)); }

    // The rest as text, in one of four readings chosen by `modo`: UTF-8 (what
    // the dictionaries and seeds speak), Latin-1 (every code 0x80..0xFF, whose
    // case rules differ from ASCII), raw UTF-16 (lone surrogates too) and
    // UTF-8 again, so the readable form is drawn most often.
    QString Texto(std::uint8_t modo) const {
        switch (modo & 3) {
        case 1: return QString::fromLatin1(reinterpret_cast<const char *>(d_), qsizetype(n_));
        case 2: {
            QString s(qsizetype(n_ / 2), Qt::Uninitialized);
            std::memcpy(s.data(), d_,
                        size_t(s.size()) * sizeof(QChar)); // the bytes need not be aligned
            return s;
        }
        default: return QString::fromUtf8(reinterpret_cast<const char *>(d_), qsizetype(n_));
        }
    }

private:
    const std::uint8_t *d_;
    std::size_t n_;
};

// Engine code from an option byte: the four engines most of the time, and
// codes outside them (which take the Oracle path) the rest.
inline int CodigoMotor(std::uint8_t b) {
    static const int outros[] = {4, -1, 255, INT_MAX};
    const int v = b & 7;
    return v < 4 ? v : outros[v - 4];
}

// The engine whose rules a code selects.
inline int MotorEfetivo(int codigo) {
    return codigo >= MotorInterbase && codigo <= MotorSQLServer ? codigo : MotorOracle;
}

} // namespace qv::fuzz
