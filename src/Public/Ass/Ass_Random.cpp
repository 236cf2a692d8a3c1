#include "Public/Ass/Ass_Random.h"

#include <QRandomGenerator>

#include <algorithm>
#include <numeric>
#include <random>

QList<int> Ass_Random::FunAssRandom(int n)
{
    if (n <= 0)
        return {};
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Seeded once from the system's source, so runs differ.
    static std::mt19937 engine(QRandomGenerator::global()->generate());
    std::shuffle(order.begin(), order.end(), engine);
    return order;
}
