#pragma once

// The server's refusals that tests of both ends expect word for word.
namespace test_support {

inline constexpr const char* kBadLogin = "Login ou senha inválidos!";
inline constexpr const char* kNotEditor = "Você não pode editar esta aventura!";

} // namespace test_support
