// Gives the resource object library a source of its own even before any
// resource file exists.
namespace cij_resources {
int anchor = 0;
}
