#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Identifies a lambda subscription so that it can be removed again.
using EventToken = unsigned long long;

// Multicast event. Handlers run synchronously in subscription order. A dispatch calls the
// handlers that were subscribed when it began and are still subscribed when their turn comes, so
// adding or removing handlers while an event is being raised is safe. Handlers owned by a scene
// object are dropped once that object is destroyed, even if it never unsubscribed.
template <class... Args>
class Event {
  public:
    template <class T>
    void Add(T* obj, void (T::*method)(Args...)) {
        auto e = std::make_shared<Entry>();
        e->fn = [obj, method](Args... a) { (obj->*method)(a...); };
        e->key = MakeKey(obj, method);
        if constexpr (std::is_base_of_v<Object, T>) e->SetOwner(static_cast<const Object*>(obj));
        entries_.push_back(std::move(e));
    }
    template <class T>
    void Remove(T* obj, void (T::*method)(Args...)) {
        Key k = MakeKey(obj, method);
        // The last matching subscription goes, as with delegates.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->hasKey && (*it)->key == k) {
                (*it)->alive = false;
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }
    EventToken Add(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        auto e = std::make_shared<Entry>();
        e->fn = std::move(fn);
        e->hasKey = false;
        e->token = ++nextToken_;
        if (owner) e->SetOwner(owner);
        EventToken token = e->token;
        entries_.push_back(std::move(e));
        return token;
    }
    void Remove(EventToken token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!(*it)->hasKey && (*it)->token == token) {
                (*it)->alive = false;
                entries_.erase(it);
                return;
            }
        }
    }

    bool HasSubscribers() {
        Prune();
        return !entries_.empty();
    }
    int SubscriberCount() {
        Prune();
        return static_cast<int>(entries_.size());
    }
    void Clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }

    void Invoke(Args... args) {
        Prune();
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (!e->alive || e->OwnerGone()) continue;
            e->fn(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

  private:
    struct Key {
        const void* obj = nullptr;
        unsigned char method[sizeof(void(Object::*)()) * 2] = {};
        bool operator==(const Key& o) const {
            return obj == o.obj && std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    struct Entry {
        std::function<void(Args...)> fn;
        Key key;
        bool hasKey = true;
        EventToken token = 0;
        bool alive = true;
        Ref<const Object> owner;
        bool owned = false;
        void SetOwner(const Object* o) {
            owner = o;
            owned = true;
        }
        bool OwnerGone() const { return owned && !owner; }
    };

    template <class T, class M>
    static Key MakeKey(T* obj, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key k;
        k.obj = obj;
        std::memcpy(k.method, &method, sizeof(M));
        return k;
    }
    void Prune() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
            if (e->OwnerGone()) e->alive = false;
            return !e->alive;
        });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    EventToken nextToken_ = 0;
};

}  // namespace engine
