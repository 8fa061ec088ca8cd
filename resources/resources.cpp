// The pictures are compiled in by qt_add_resources; this unit gives the
// library something to hold them.
namespace vorn_resources {
int anchor = 0;
} // namespace vorn_resources
