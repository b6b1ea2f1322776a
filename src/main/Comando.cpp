/*
 * Shared error exits for commands: each writes to standard error and returns Salida::Uso, so
 * revisar can return the result directly.
 */
#include "Comando.h"

#include "AyudaComandos.h"
#include "ComandosBase.h"

#include <QTextStream>

int UsoIncorrecto(const Comando& comando, const QString& problema) {
    QTextStream(stderr) << problema << '\n' << LineaDeUso(&comando) << '\n';
    return Salida::Uso;
}

int ValorRehusado(const QString& opcion, const QString& mensaje) {
    QTextStream(stderr) << opcion << ": " << mensaje << '\n';
    return Salida::Uso;
}

std::optional<int> RevisarPalabras(const Comando& comando, const QCommandLineParser& linea, int cuantas,
                                   const QString& falta) {
    const QStringList palabras = linea.positionalArguments();
    if (palabras.size() < cuantas) return UsoIncorrecto(comando, QStringLiteral("falta ") + falta);
    // Three words where one is expected give "sobra: " followed by the last two, joined by spaces.
    if (palabras.size() > cuantas)
        return UsoIncorrecto(comando, QStringLiteral("sobra: ") + palabras.mid(cuantas).join(u' '));
    return std::nullopt;
}
