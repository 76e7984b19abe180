#pragma once

#include <array>
#include <cstddef>
#include <memory>

/// A fixed-size array whose elements are shared between copies until one of them writes, as
/// Qt's containers share their data. Copying a board then costs a pointer per element, and a
/// change copies only the element it writes: the history of a long game keeps thousands of
/// boards that differ in one piece each.
///
/// Reading never copies, through a const array or not; a write asks for its element with
/// edit(i), which gives the element its own copy first. As with Qt's containers, a reference
/// taken before the array is copied writes into the shared element: take references after
/// the copy.
template <typename T, std::size_t N> class CowArray {
public:
    CowArray()
    {
        // One default element serves every slot until it is written.
        const auto shared = std::make_shared<T>();
        m_slots.fill(shared);
    }

    static constexpr std::size_t size() { return N; }

    const T &operator[](std::size_t i) const { return *m_slots[i]; }
    const T &at(std::size_t i) const { return *m_slots[i]; }

    /// Element i to write, its own copy from now on.
    T &edit(std::size_t i) { return detach(i); }

    /// True when slot i of both arrays is the same stored element (no copy was made).
    bool SharesWith(const CowArray &other, std::size_t i) const { return m_slots[i] == other.m_slots[i]; }

    bool operator==(const CowArray &other) const
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (m_slots[i] != other.m_slots[i] && !(*m_slots[i] == *other.m_slots[i]))
                return false;
        }
        return true;
    }

    /// Iterates for reading; writing goes through edit(i).
    class const_iterator {
    public:
        const_iterator(const CowArray *array, std::size_t i) : m_array(array), m_i(i) {}
        const T &operator*() const { return (*m_array)[m_i]; }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_i == other.m_i; }

    private:
        const CowArray *m_array;
        std::size_t m_i;
    };

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, N}; }

private:
    T &detach(std::size_t i)
    {
        std::shared_ptr<T> &slot = m_slots[i];
        if (slot.use_count() > 1)
            slot = std::make_shared<T>(*slot);
        return *slot;
    }

    std::array<std::shared_ptr<T>, N> m_slots;
};
