#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/CastCache.h"
#include "engine/core/Component.h"

using namespace engine;

namespace {

// Bases at different offsets, so that a remembered distance of the wrong type shows.
struct IClick {
    virtual ~IClick() = default;
    int clicks = 0;
};
struct IHover {
    virtual ~IHover() = default;
    int hovers = 0;
};
struct Plain : Component {};
struct Button : Behaviour, IClick {};
struct Card : Behaviour, IHover, IClick {};
struct WideCard : Card {
    double extra[3] = {};
};
// Two IClick parts: a cast to it is ambiguous and finds none.
struct OtherClick : IClick {};
struct Twice : Button, OtherClick {};

// Many types, so that the table grows while earlier answers must stay.
template <int N>
struct Many : Behaviour, IHover {};
template <int... N>
void AddMany(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
    (out.push_back(std::make_unique<Many<N>>()), ...);
}

}  // namespace

// Every answer is the one dynamic_cast gives, on the first cast of a type and on later ones,
// for casts to bases, across to interfaces, to unrelated and to ambiguous types.
TEST(CastCacheTest, AgreesWithDynamicCastForEveryTypeAndEveryTime) {
    std::vector<std::unique_ptr<Component>> parts;
    parts.push_back(std::make_unique<Plain>());
    parts.push_back(std::make_unique<Button>());
    parts.push_back(std::make_unique<Card>());
    parts.push_back(std::make_unique<WideCard>());
    parts.push_back(std::make_unique<Twice>());
    AddMany(parts, std::make_integer_sequence<int, 40>());
    parts.push_back(std::make_unique<WideCard>());
    parts.push_back(std::make_unique<Button>());
    for (int round = 0; round < 2; ++round) {
        for (const auto& p : parts) {
            Component* c = p.get();
            SCOPED_TRACE(typeid(*c).name());
            EXPECT_EQ(CachedCast<IClick>(c), dynamic_cast<IClick*>(c));
            EXPECT_EQ(CachedCast<IHover>(c), dynamic_cast<IHover*>(c));
            EXPECT_EQ(CachedCast<Behaviour>(c), dynamic_cast<Behaviour*>(c));
            EXPECT_EQ(CachedCast<Card>(c), dynamic_cast<Card*>(c));
            const Component* k = c;
            EXPECT_EQ(CachedCast<const IClick>(k), dynamic_cast<const IClick*>(k));
        }
    }
    EXPECT_EQ(CachedCast<IClick>(static_cast<Component*>(nullptr)), nullptr);
}
