#include "scene/floor/QvFloorShader.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const char *const NoiseSignature = R"(float\s+noise\s*\(\s*vec3\s+\w+\s*\))";
const char *const HashSignature = R"(float\s+Hash3d\s*\(\s*vec3\s+\w+\s*\))";

const char *const Number = R"(([0-9]+(?:\.[0-9]*)?(?:[eE][-+]?[0-9]+)?))";

// The whole definition of a function, from its signature to the brace that
// closes its body: {start, length}, or {-1, 0}.
QPair<int, int> functionSpan(const QString &source, const char *signature)
{
    const QRegularExpression head(QString::fromLatin1(signature));
    const QRegularExpressionMatch match = head.match(source);
    if (!match.hasMatch())
        return { -1, 0 };
    const int open = source.indexOf(QLatin1Char('{'), match.capturedEnd());
    if (open < 0)
        return { -1, 0 };
    int depth = 0;
    for (int i = open; i < source.size(); ++i) {
        if (source.at(i) == QLatin1Char('{'))
            ++depth;
        else if (source.at(i) == QLatin1Char('}') && --depth == 0)
            return { match.capturedStart(), i + 1 - match.capturedStart() };
    }
    return { -1, 0 };
}

// The numbers captured by a pattern in which %1 stands for a number; empty
// unless it matches exactly once.
QList<double> numbers(const QString &source, const QString &pattern)
{
    QString expression = pattern;
    expression.replace(QLatin1String("%1"), QLatin1String(Number));
    const QRegularExpression re(expression);
    QRegularExpressionMatchIterator it = re.globalMatch(source);
    if (!it.hasNext())
        return {};
    const QRegularExpressionMatch match = it.next();
    if (it.hasNext())
        return {};
    QList<double> values;
    for (int i = 1; i <= match.lastCapturedIndex(); ++i)
        values << match.captured(i).toDouble();
    return values;
}

} // namespace

QvFloorShader::QvFloorShader(const QString &fragmentSource) : m_source(fragmentSource) { }

QString QvFloorShader::withNoise(const QString &noise) const
{
    const QPair<int, int> span = functionSpan(m_source, NoiseSignature);
    if (span.first < 0 || functionSpan(m_source, HashSignature).first < 0)
        return QString();
    QString source = m_source;
    source.replace(span.first, span.second, noise);
    return source;
}

QString QvFloorShader::hashFunction() const
{
    const QPair<int, int> span = functionSpan(m_source, HashSignature);
    return span.first < 0 ? QString() : m_source.mid(span.first, span.second);
}

std::optional<QvFloorShader::Reach> QvFloorShader::reach() const
{
    // The camera: its elevation swings as sin(...) * a + b, and it sits at
    // a distance from the origin.
    const QList<double> elevation
            = numbers(m_source, R"(float\s+my\s*=\s*sin\([^;]*\)\s*\*\s*%1\s*\+\s*%1\s*;)");
    const QList<double> distance = numbers(m_source, R"(vec3\s+O\s*=[^;]*\)\s*\*\s*%1\s*;)");
    // The march stops beyond a depth.
    const QList<double> depth = numbers(m_source, R"(if\s*\(\s*s\s*>\s*%1\s*\)\s*break)");
    // The two noise layers: the same frequency, the second offset.
    const QList<double> first = numbers(m_source, R"(noise\(\s*p\s*\*\s*%1\s*\))");
    const QList<double> second = numbers(m_source, R"(noise\(\s*p\s*\*\s*%1\s*\+\s*%1\s*\))");
    if (elevation.size() != 2 || distance.size() != 1 || depth.size() != 1 || first.size() != 1
        || second.size() != 2 || first[0] != second[0])
        return std::nullopt;
    Reach reach;
    reach.minElevation = elevation[1] - std::abs(elevation[0]);
    reach.maxElevation = elevation[1] + std::abs(elevation[0]);
    reach.cameraDistance = distance[0];
    reach.marchDepth = depth[0];
    reach.noiseFrequency = first[0];
    reach.secondLayerOffset = second[1];
    return reach;
}
