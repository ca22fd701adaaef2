/* The floor for the whole-process benchmark: reads bands.txt to its end and writes three
 * files of 1147 bytes, and nothing else. With the argument "sync" it writes each as a tool
 * that promises whole files after a power cut must: to a new file flushed to the disk, then
 * renamed into place, then the folder flushed. */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv) {
  const int sync = argc > 1 && strcmp(argv[1], "sync") == 0;
  static char buffer[65536];
  static char table[1147];
  const char *names[] = {"min.inc", "mid.inc", "max.inc"};
  int fd = open("bands.txt", O_RDONLY);
  if (fd < 0) return 1;
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  close(fd);
  memset(table, ' ', sizeof table);
  for (int i = 0; i < 3; ++i) {
    const char *name = sync ? ".new" : names[i];
    fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || write(fd, table, sizeof table) != (ssize_t)sizeof table) return 1;
    if (sync && fsync(fd) != 0) return 1;
    close(fd);
    if (sync) {
      if (rename(name, names[i]) != 0) return 1;
      fd = open(".", O_RDONLY | O_DIRECTORY);
      if (fd < 0 || fsync(fd) != 0) return 1;
      close(fd);
    }
  }
  return 0;
}
