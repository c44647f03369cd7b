#pragma once
// The hit interface: whatever can take a blow. The record is passed by reference because
// a receiver may change a flag of the attacker's own record, and that change stays.
template <class T>
class IDamagable {
public:
    virtual ~IDamagable() = default;
    virtual void Hit(T& attack) = 0;
};
