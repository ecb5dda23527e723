#pragma once
#include <algorithm>
#include <vector>

namespace dw {

// The live objects of one engine service type in the order they were made,
// for the documented single instances (Input, Screen, Application): the
// newest one still alive answers. Instances add themselves when made and
// remove themselves when gone, in any order.
template <class T>
class LiveInstances {
public:
    static void Add(T* instance) { List().push_back(instance); }
    static void Remove(T* instance) {
        auto& list = List();
        list.erase(std::remove(list.begin(), list.end(), instance), list.end());
    }
    static T* newest() { return List().empty() ? nullptr : List().back(); }
    static bool Contains(const T* instance) {
        const auto& list = List();
        return std::find(list.begin(), list.end(), instance) != list.end();
    }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace dw
