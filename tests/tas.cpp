#include "tas.hpp"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<std::size_t> enUsage{0};
// Allocations still granted before the next is refused; none is refused while negative.
std::atomic<long> accordees{-1};

// Each block carries its size in front of it, where delete finds it again; the prefix keeps
// the block aligned for any type.
constexpr std::size_t PREFIXE = alignof(std::max_align_t);

void* Allouer(std::size_t taille) noexcept {
  long reste = accordees.load();
  while (reste >= 0 && !accordees.compare_exchange_weak(reste, reste - 1)) {
  }
  if (reste == 0) {
    accordees = 0;
    return nullptr;
  }
  char* bloc = static_cast<char*>(std::malloc(taille + PREFIXE));
  if (bloc == nullptr) return nullptr;
  std::memcpy(bloc, &taille, sizeof taille);
  enUsage += taille;
  return bloc + PREFIXE;
}

void Liberer(void* p) noexcept {
  if (p == nullptr) return;
  char* bloc = static_cast<char*>(p) - PREFIXE;
  std::size_t taille;
  std::memcpy(&taille, bloc, sizeof taille);
  enUsage -= taille;
  std::free(bloc);
}

}  // namespace

std::size_t OctetsEnUsage() {
  return enUsage.load();
}

void RefuserApres(long n) {
  accordees = n;
}

void NePlusRefuser() {
  accordees = -1;
}

void* operator new(std::size_t taille) {
  void* p = Allouer(taille);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t taille) {
  return operator new(taille);
}
void* operator new(std::size_t taille, const std::nothrow_t&) noexcept {
  return Allouer(taille);
}
void* operator new[](std::size_t taille, const std::nothrow_t&) noexcept {
  return Allouer(taille);
}
void operator delete(void* p) noexcept {
  Liberer(p);
}
void operator delete[](void* p) noexcept {
  Liberer(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Liberer(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Liberer(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Liberer(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Liberer(p);
}
