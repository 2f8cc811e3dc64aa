; print_line: writes the zero-terminated string at rdi and a line feed to standard output.
; Keeps rbx and r12 (the caller's loop registers).

        global  print_line

        section .rodata
newline:        db      10

        section .text
print_line:
        mov     rsi, rdi
        xor     edx, edx
.count:
        cmp     byte [rsi + rdx], 0
        je      .write
        inc     rdx
        jmp     .count
.write:
        mov     eax, 1                  ; write(1, string, length)
        mov     edi, 1
        syscall
        mov     eax, 1                  ; write(1, "\n", 1)
        mov     edi, 1
        lea     rsi, [rel newline]
        mov     edx, 1
        syscall
        ret
